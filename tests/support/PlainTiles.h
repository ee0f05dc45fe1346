// The plain 16-pixel tile set the tile map and collision tests lay their maps with.
#pragma once

namespace qhtest {

inline constexpr const char* PLAIN_TILES = "tests/engine/fixtures/tiles/sets/plain.png";

}  // namespace qhtest
