// Decoding of Tiled cell data and attribute values: base64, zlib/gzip/zstd, CSV, colours, paths.
#include "engine/tiles/TmxData.h"

#include <zlib.h>
#include <zstd.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/math/Numbers.h"

namespace flx::tmx {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The result is a view into the caller's text and lives no longer than it. Text of nothing but
// white space comes back empty, which parseColor, parseNumber and parseUnsigned all refuse.
std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Appends little-endian 32-bit words; a few trailing bytes that make no whole word are a problem.
std::string wordsFromBytes(const std::vector<std::uint8_t>& bytes, std::vector<std::uint32_t>& out) {
  const std::size_t n = bytes.size() / 4;
  out.reserve(out.size() + n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t* b = &bytes[i * 4];
    // Built byte by byte, so the result does not depend on the machine's byte order, and widened
    // first, so a top byte of 0x80 is not shifted into an int's sign bit. Bytes 05 00 00 80 give
    // 0x80000005.
    out.push_back(std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
                  std::uint32_t{b[3]} << 24);
  }
  if (bytes.size() % 4 != 0) {
    return std::to_string(bytes.size()) + " bytes of cell data is not a whole number of cells";
  }
  return {};
}

}  // namespace

std::string decodeBase64(std::string_view text, std::vector<std::uint8_t>& out) {
  std::uint32_t bits = 0;
  int bitCount = 0;
  int quantum = 0;  // characters of the current group of four
  bool padded = false;
  for (char c : text) {
    if (isSpace(c)) continue;
    if (c == '=') {
      // Padding carries no bits, so it just marks the end: an alphabet character after it is an
      // error, while the number of '=' is not checked.
      padded = true;
      continue;
    }
    const int v = base64Value(c);
    if (v < 0 || padded) return "invalid base64 text";
    // Bits wait here until there are eight. At most 12 are pending, and older ones that shift off
    // the top were already written out. For "AQ" the values 0 and 16 make 12 bits: byte 1 goes out
    // and four zero bits stay behind.
    bits = (bits << 6) | static_cast<std::uint32_t>(v);
    bitCount += 6;
    quantum = (quantum + 1) % 4;
    if (bitCount >= 8) {
      bitCount -= 8;
      out.push_back(static_cast<std::uint8_t>((bits >> bitCount) & 0xFF));
    }
  }
  // One lone character of a group carries fewer than 8 bits: the text was cut.
  if (quantum == 1) return "base64 text is cut short";
  return {};
}

std::string inflate(const std::vector<std::uint8_t>& in, std::size_t maxBytes,
                    std::vector<std::uint8_t>& out) {
  // Zeroed because zlib reads the allocator and input fields during set-up; null there means its
  // own allocator and no input yet.
  z_stream zs{};
  // 15 + 32: the largest window, and accept either a zlib or a gzip header.
  if (inflateInit2(&zs, 15 + 32) != Z_OK) return "cannot start zlib";
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  std::string problem;
  std::uint8_t buffer[16384];
  for (;;) {
    zs.next_out = buffer;
    zs.avail_out = sizeof buffer;
    // The leading :: picks zlib's function; without it the name would mean the function being
    // defined here. Each round offers an empty buffer, so a Z_BUF_ERROR below cannot come from
    // lack of output room.
    const int rc = ::inflate(&zs, Z_NO_FLUSH);
    const std::size_t produced = sizeof buffer - zs.avail_out;
    // Checked before the return code, so output made just ahead of an error is kept. The output is
    // cut at exactly maxBytes, which needs `out` to start no longer than that. Data that ends
    // right at the limit passes, and one more round can still read the stream's trailer.
    if (out.size() + produced > maxBytes) {
      out.insert(out.end(), buffer, buffer + (maxBytes - out.size()));
      problem = "compressed data holds more than the layer";
      break;
    }
    out.insert(out.end(), buffer, buffer + produced);
    if (rc == Z_STREAM_END) break;
    // No progress and no input left: the stream stopped before its end mark. The bytes decoded so
    // far stay in `out`.
    if (rc == Z_BUF_ERROR && zs.avail_in == 0) {
      problem = "compressed data is cut short";
      break;
    }
    if (rc != Z_OK) {
      problem = std::string("compressed data is corrupt (") + (zs.msg ? zs.msg : "zlib error") + ")";
      break;
    }
  }
  inflateEnd(&zs);
  return problem;
}

std::string decompressZstd(const std::vector<std::uint8_t>& in, std::size_t maxBytes,
                           std::vector<std::uint8_t>& out) {
  ZSTD_DStream* zs = ZSTD_createDStream();
  if (zs == nullptr) return "cannot start zstd";
  ZSTD_initDStream(zs);
  ZSTD_inBuffer input{in.data(), in.size(), 0};
  std::string problem;
  std::uint8_t buffer[16384];
  for (;;) {
    ZSTD_outBuffer output{buffer, sizeof buffer, 0};
    const std::size_t rc = ZSTD_decompressStream(zs, &output, &input);
    // Unlike in inflate, the error is looked at first, so whatever this one call wrote into the
    // buffer is dropped; earlier rounds are already in `out`.
    if (ZSTD_isError(rc)) {
      problem = std::string("compressed data is corrupt (") + ZSTD_getErrorName(rc) + ")";
      break;
    }
    if (out.size() + output.pos > maxBytes) {
      out.insert(out.end(), buffer, buffer + (maxBytes - out.size()));
      problem = "compressed data holds more than the layer";
      break;
    }
    out.insert(out.end(), buffer, buffer + output.pos);
    // A 0 with input left over means more data follows the finished frame, and the loop goes on
    // with it.
    if (rc == 0 && input.pos == input.size) break;  // every frame decoded and flushed
    // All input used, the output not full, and the frame still unfinished: nothing more can come.
    if (input.pos == input.size && output.pos < output.size) {
      problem = "compressed data is cut short";
      break;
    }
  }
  ZSTD_freeDStream(zs);
  return problem;
}

std::string parseCsv(std::string_view text, std::size_t maxValues, std::vector<std::uint32_t>& out) {
  std::string problem;
  std::size_t i = 0;
  const std::size_t n = text.size();
  bool expectValue = true;  // at the start, or just after a comma
  while (i < n) {
    const char c = text[i];
    if (isSpace(c)) {
      ++i;
      continue;
    }
    if (c == ',') {
      // Catches a leading comma and two in a row, as in "1,,2". In "1,2," the loop ends with
      // expectValue still set and nothing tests it afterwards, which is what lets a trailing comma
      // pass.
      if (expectValue) return "CSV has an empty value";
      expectValue = true;
      ++i;
      continue;
    }
    if (!expectValue) return "CSV values are not separated by commas";
    std::uint64_t v = 0;
    const std::size_t start = i;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
      v = v * 10 + static_cast<std::uint64_t>(text[i] - '0');
      // Tested after each digit: v is then at most 0xFFFFFFFF before the next multiplication, so
      // 64 bits cannot overflow however long the digits run.
      if (v > 0xFFFFFFFFull) return "CSV value is too large for a gid";
      ++i;
    }
    if (i == start) return std::string("CSV holds '") + c + "', not a number";
    if (out.size() >= maxValues) return "CSV holds more values than the layer";
    out.push_back(static_cast<std::uint32_t>(v));
    expectValue = false;
  }
  return problem;
}

namespace {
// Picks the decoder and leaves `out` at whatever length the data gave; decodeCells evens it out
// afterwards. `out` must come in empty, since its size is compared with expectedCells.
std::string decodeCellsInto(std::string_view text, std::string_view encoding, std::string_view compression,
                            std::size_t expectedCells, std::vector<std::uint32_t>& out) {
  std::string problem;
  if (encoding == "csv") {
    if (!compression.empty()) return "compression \"" + std::string(compression) + "\" with CSV";
    problem = parseCsv(text, expectedCells, out);
  } else if (encoding == "base64") {
    std::vector<std::uint8_t> raw;
    problem = decodeBase64(text, raw);
    // A cell is one 32-bit word. This bound, 16 bytes for a 2 x 2 layer, keeps a small compressed
    // text from unpacking into far more than the layer can use.
    const std::size_t maxBytes = expectedCells * 4;
    if (problem.empty()) {
      std::vector<std::uint8_t> bytes;
      if (compression.empty()) {
        bytes = std::move(raw);
        if (bytes.size() > maxBytes) {
          bytes.resize(maxBytes);
          problem = "base64 data holds more than the layer";
        }
      } else if (compression == "zlib" || compression == "gzip") {
        problem = inflate(raw, maxBytes, bytes);
      } else if (compression == "zstd") {
        problem = decompressZstd(raw, maxBytes, bytes);
      } else {
        return "unknown compression \"" + std::string(compression) + "\"";
      }
      // Runs even after a decompression problem, so the cells before the damage survive. That
      // earlier problem is the one reported, ahead of an odd tail or a wrong count.
      const std::string tail = wordsFromBytes(bytes, out);
      if (problem.empty()) problem = tail;
    }
  } else {
    return "unknown encoding \"" + std::string(encoding) + "\"";
  }
  if (problem.empty() && out.size() != expectedCells) {
    problem = "data holds " + std::to_string(out.size()) + " cells, expected " +
              std::to_string(expectedCells);
  }
  return problem;
}
}  // namespace

std::string decodeCells(std::string_view text, std::string_view encoding, std::string_view compression,
                        std::size_t expectedCells, std::vector<std::uint32_t>& out) {
  std::string problem = decodeCellsInto(text, encoding, compression, expectedCells, out);
  // Whatever went wrong, the caller gets exactly the cells it asked for.
  out.resize(expectedCells, 0);
  return problem;
}

bool parseColor(std::string_view text, std::uint32_t& argb) {
  text = trim(text);
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return false;
  std::uint32_t v = 0;
  for (char c : text) {
    const int h = hexValue(c);
    if (h < 0) return false;
    v = (v << 4) | static_cast<std::uint32_t>(h);
  }
  // Six digits carry no alpha and get 0xFF, so "#FF8000" gives 0xFFFF8000; eight digits are taken
  // as they stand. `argb` is untouched when the text is refused.
  argb = text.size() == 6 ? (0xFF000000u | v) : v;
  return true;
}

bool parseNumber(std::string_view text, double& value) {
  text = trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  double v = 0;
  const auto [end, ec] = math::parseDouble(text.data(), text.data() + text.size(), v);
  // The whole text must be used up, so "12px" is refused, and so is a value that is not finite.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool parseUnsigned(std::string_view text, std::uint32_t& value) {
  text = trim(text);
  // std::from_chars takes no plus sign, so it is removed first. A minus sign fails for an unsigned
  // type, and 4294967296 fails as out of range.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::uint32_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
  value = v;
  return true;
}

std::string joinPath(std::string_view base, std::string_view relative) {
  std::string joined;
  if (!relative.empty() && relative.front() == '/') {
    joined = std::string(relative);
  } else if (base.empty()) {
    joined = std::string(relative);
  } else {
    joined = std::string(base);
    if (joined.back() != '/') joined += '/';
    joined += relative;
  }
  const bool absolute = !joined.empty() && joined.front() == '/';
  // The parts are views into `joined`, which must not change until the result is built.
  std::vector<std::string_view> parts;
  std::string_view rest = joined;
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    // A ".." removes the folder before it, unless that is itself a kept "..". From "maps/level1"
    // and "../tiles/a.png" comes "maps/tiles/a.png"; from "maps" and "../../a.png" comes
    // "../a.png".
    if (part == ".." && !parts.empty() && parts.back() != "..") {
      parts.pop_back();
    } else if (part == ".." && absolute) {
      continue;  // nothing lies above the root
    } else {
      parts.push_back(part);
    }
  }
  std::string result = absolute ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) result += '/';
    result += parts[i];
  }
  return result;
}

std::string directoryOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  // A file right under the root keeps "/" as its folder; an empty result would mean the working
  // folder to joinPath.
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

}  // namespace flx::tmx
