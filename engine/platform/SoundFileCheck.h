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

}  // namespace flx::platform
