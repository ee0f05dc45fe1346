// The encoder's delay and padding an MP3 records in its first frame (the LAME "Info"/"Xing" tag),
// and the cut that leaves exactly the samples that were encoded. Decoders differ: some honour
// the tag, some hand back every frame whole, the tag frame included. Cutting by the tag gives
// every platform the same samples and the same lengths, which the game's sound clock runs on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace flx::platform {

struct Mp3Gapless {
  std::size_t frames = 0;        // audio frames, the tag frame not counted
  std::size_t samplesPerFrame = 0;
  int delay = 0;                 // encoder delay at the start, in samples
  int padding = 0;               // encoder padding at the end, in samples
  int rate = 0;                  // samples a second
  std::size_t firstFrame = 0;    // where the tag frame starts in the file (past any ID3 tag)
  std::uint64_t streamBytes = 0; // the bytes of frames from there, the tag frame counted; 0 when not given
  std::size_t encodedSamples() const { return frames * samplesPerFrame - static_cast<std::size_t>(delay + padding); }
};

// The tag of an MP3 file's bytes; nullopt when there is none (or the bytes are not an MP3). The
// delay and padding are read only where an encoder that writes them signed the tag ("LAME",
// "Lavc", "Lavf"): a bare Xing frame has none, and such a file plays whole.
std::optional<Mp3Gapless> readMp3Gapless(std::string_view bytes);

struct SampleCut {
  std::size_t skip = 0;  // sample frames dropped at the start
  std::size_t keep = 0;  // sample frames kept after them
};
// How to cut `decoded` sample frames at `outRate` down to the encoded samples; nullopt when they
// are already exactly those, or when the count matches no whole-frame decoding (then the
// decoder did something else, and its output is left alone).
std::optional<SampleCut> gaplessCut(const Mp3Gapless& tag, std::size_t decoded, int outRate);

}  // namespace flx::platform
