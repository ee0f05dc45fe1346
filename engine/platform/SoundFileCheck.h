// What a sound file says about itself that its decoding can be held to: a WAV's data chunk
// against the file's size, an MP3's frame count (its encoder tag) against what came out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/Mp3Gapless.h"

namespace flx::platform {

// For a WAV file whose first bytes are `head` and whose whole size is `fileSize`: "" when its
// data chunk fits in the file (or the bytes are no WAV, which the decoder then names), else what
// is wrong ("its data declares 4096 bytes and the file ends after its header").
std::string wavDataProblem(std::string_view head, std::uint64_t fileSize);

// For an MP3 whose tag is `tag`, decoded to `decoded` sample frames at `outRate`: "" when that
// is all its frames hold (give or take one frame), else how short it falls ("it decodes to
// 0.41 s of the 1.23 s its header counts").
std::string mp3Shortfall(const Mp3Gapless& tag, std::size_t decoded, int outRate);

// The same for a streamed MP3, which is never decoded whole: the file `fileSize` bytes long
// against the bytes its tag counts (decoded frames are near enough in proportion to bytes).
std::string mp3StreamShortfall(const Mp3Gapless& tag, std::uint64_t fileSize);

// What one decoded sound may take (about 95 s of CD-quality stereo; the game's longest is a few
// seconds). A streamed tune is not decoded whole and is held to its file's size instead.
constexpr std::uint64_t MAX_SOUND_BYTES = std::uint64_t{16} << 20;

// The least the sound file whose first bytes are `head` and whose size is `fileSize` decodes
// to, in bytes at `outRate` and `outBytesPerFrame`, known before decoding it: a WAV from its
// "fmt " chunk and what its data chunk holds; an MP3 (`mp3`) from its tag's frame count or from
// its size at the highest bitrate an MP3 has, whichever is more. 0 when the bytes tell nothing.
std::uint64_t leastDecodedBytes(std::string_view head, std::uint64_t fileSize, bool mp3, int outRate,
                                int outBytesPerFrame);

// "" when `decodedBytes` fits in MAX_SOUND_BYTES, else why the sound is refused ("it would
// decode to 287 MB, over the 16 MB a sound may take").
std::string overSoundBudget(std::uint64_t decodedBytes);

}  // namespace flx::platform
