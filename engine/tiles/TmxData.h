// Decoding of Tiled cell data and attribute values: base64, zlib/gzip/zstd, CSV, colours, paths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace flx::tmx {

// Most cells a layer or chunk may hold: far above any real level, low enough that a map
// claiming billions of cells is refused instead of exhausting memory.
inline constexpr std::size_t MAX_CELLS = std::size_t{1} << 22;

// Each decoder returns "" on success or a short description of the first problem; the output
// then holds whatever could be decoded before it.

// Standard base64; white space anywhere is skipped, '=' padding is optional.
std::string decodeBase64(std::string_view text, std::vector<std::uint8_t>& out);
// zlib or gzip stream (told apart by its header). Stops with a problem once the output would
// exceed `maxBytes`.
std::string inflate(const std::vector<std::uint8_t>& in, std::size_t maxBytes,
                    std::vector<std::uint8_t>& out);
std::string decompressZstd(const std::vector<std::uint8_t>& in, std::size_t maxBytes,
                           std::vector<std::uint8_t>& out);
// Comma-separated unsigned 32-bit gids; spaces, tabs, CR and LF are ignored, as is a trailing
// comma. Reads at most `maxValues`.
std::string parseCsv(std::string_view text, std::size_t maxValues, std::vector<std::uint32_t>& out);

// The text of a <data> or <chunk> element in the given encoding and compression, as raw gids
// (flip bits still set). Reports a count other than `expectedCells`; the result is then cut or
// padded with empty cells to exactly `expectedCells`.
std::string decodeCells(std::string_view text, std::string_view encoding, std::string_view compression,
                        std::size_t expectedCells, std::vector<std::uint32_t>& out);

// "#RRGGBB" (opaque) or "#AARRGGBB", the '#' optional. False on anything else.
bool parseColor(std::string_view text, std::uint32_t& argb);
// A decimal number as Tiled writes attributes (sign, fraction, exponent; white space around).
bool parseNumber(std::string_view text, double& value);
// An unsigned 32-bit whole number (gids).
bool parseUnsigned(std::string_view text, std::uint32_t& value);

// `relative` resolved against the folder `base` ("" is the working folder), with "." and
// "name/.." collapsed. An absolute `relative` is returned as it is.
std::string joinPath(std::string_view base, std::string_view relative);
// The folder part of a path ("" when there is none).
std::string directoryOf(std::string_view path);

}  // namespace flx::tmx
