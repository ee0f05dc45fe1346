// The asset root, the manifest reader and preloading of listed assets into the engine's caches.
#include "engine/core/Assets.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/RepeatedLines.h"
#include "engine/platform/Files.h"
#include "engine/platform/NativePath.h"

namespace flx::assets {
namespace {
// A function-local static is built at the first call, so it is ready even for code that runs
// during start-up. An empty string means the root is not settled yet and root() still has to
// choose one.
std::string& rootSlot() {
  static std::string r;
  return r;
}
std::string& installedDirSlot() {
  static std::string r;
  return r;
}
bool isRegularFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(files::native(path), ec);
}
// `dir` must already end in "/", because the names are appended to it as they are.
bool hasManifest(const std::string& dir) {
  return isRegularFile(dir + "manifest/default.json") || isRegularFile(dir + "assets/manifest/default.json");
}
// std::less<> lets find() take a string_view without building a string. Map nodes do not move, so
// a pointer from cachedText survives other insertions, but setRoot clears the map and ends it.
std::map<std::string, std::string, std::less<>>& texts() {
  static std::map<std::string, std::string, std::less<>> t;
  return t;
}
// Unreadable assets already reported, as "kind:path".
std::set<std::string, std::less<>>& reported() {
  static std::set<std::string, std::less<>> r;
  return r;
}

// The manifest is our own small JSON: {"assets": [{"path": ..., "type": ..., "preload": ...}]}.
// This reader takes exactly that shape: an "assets" array of flat objects with string and
// boolean values, and skips what it does not know.
class ManifestParser final {
 public:
  // Only a reference to the text is kept, so the string must outlive the parser.
  explicit ManifestParser(const std::string& t) : text_(t) {}

  // Entries are appended to `out` as they are read, so after a failure it still holds the complete
  // ones before the fault. Reading ends at the outer closing brace and ignores what follows. An
  // object without "assets" succeeds and adds nothing.
  bool parse(std::vector<Entry>& out) {
    skipWs();
    if (!eat('{')) return fail("expected an object");
    while (true) {
      skipWs();
      if (eat('}')) return true;
      std::string key;
      if (!readString(key)) return fail("expected a key");
      skipWs();
      if (!eat(':')) return fail("expected ':'");
      skipWs();
      if (key == "assets") {
        if (!readAssets(out)) return false;
      } else if (!skipValue()) {
        return fail("bad value");
      }
      skipWs();
      if (eat(',')) continue;
      if (eat('}')) return true;
      return fail("expected ',' or '}'");
    }
  }
  std::string error;

 private:
  bool readAssets(std::vector<Entry>& out) {
    if (!eat('[')) return fail("\"assets\" is not an array");
    skipWs();
    if (eat(']')) return true;
    while (true) {
      skipWs();
      Entry e;
      if (!eat('{')) return fail("an asset is not an object");
      while (true) {
        skipWs();
        if (eat('}')) break;
        std::string key;
        if (!readString(key)) return fail("expected a key");
        skipWs();
        if (!eat(':')) return fail("expected ':'");
        skipWs();
        // A key given twice keeps its last value.
        if (key == "path" || key == "type") {
          std::string v;
          if (!readString(v)) return fail("\"" + key + "\" is not a string");
          (key == "path" ? e.path : e.type) = v;
        } else if (key == "preload") {
          // pos_ never passes the end of the text, so compare() cannot throw here; at the very end
          // it compares an empty piece and simply does not match.
          if (text_.compare(pos_, 4, "true") == 0) {
            e.preload = true;
            pos_ += 4;
          } else if (text_.compare(pos_, 5, "false") == 0) {
            e.preload = false;
            pos_ += 5;
          } else {
            return fail("\"preload\" is not a boolean");
          }
        } else if (!skipValue()) {
          return fail("bad value");
        }
        skipWs();
        if (eat(',')) continue;
        if (eat('}')) break;
        return fail("expected ',' or '}'");
      }
      // Kept without a path too: readManifest names it rather than dropping it unseen.
      out.push_back(e);
      skipWs();
      if (eat(',')) continue;
      if (eat(']')) return true;
      return fail("expected ',' or ']'");
    }
  }
  bool skipValue() {
    skipWs();
    if (pos_ >= text_.size()) return false;
    const char c = text_[pos_];
    if (c == '"') {
      std::string ignored;
      return readString(ignored);
    }
    // Brackets are counted without checking that their kinds pair up. Strings are read whole, so a
    // bracket inside quotes does not count: in {"a":["}"]} the depth goes 1, 2, 1, 0 and the
    // quoted brace changes nothing.
    if (c == '{' || c == '[') {
      int depth = 0;
      while (pos_ < text_.size()) {
        const char d = text_[pos_];
        if (d == '"') {
          std::string ignored;
          if (!readString(ignored)) return false;
          continue;
        }
        if (d == '{' || d == '[') ++depth;
        if (d == '}' || d == ']') --depth;
        ++pos_;
        if (depth == 0) return true;
      }
      return false;
    }
    // A number or literal is passed over unchecked, up to but not including the delimiter, which
    // the caller still has to eat.
    while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '}' && text_[pos_] != ']')
      ++pos_;
    return true;
  }
  // Appends to `out` without clearing it, so callers pass a fresh string. After a backslash, n and
  // t become newline and tab and any other character stands for itself, which covers escaped
  // quotes and backslashes. False means there was no opening quote or the text ended before the
  // closing one.
  bool readString(std::string& out) {
    if (!eat('"')) return false;
    while (pos_ < text_.size()) {
      const char c = text_[pos_++];
      if (c == '"') return true;
      if (c == '\\' && pos_ < text_.size()) {
        const char esc = text_[pos_++];
        out += esc == 'n' ? '\n' : esc == 't' ? '\t' : esc;
      } else {
        out += c;
      }
    }
    return false;
  }
  // The cast matters: isspace is undefined for negative values, which a plain char can hold for
  // non-ASCII bytes.
  void skipWs() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  // Moves on only when the character matches, so callers can try one alternative after another at
  // the same place.
  bool eat(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // Always returns false so that callers can return it directly. The position counts from zero:
  // the text "[]" gives "expected an object at byte 0".
  bool fail(const std::string& why) {
    error = why + " at byte " + std::to_string(pos_);
    return false;
  }
  const std::string& text_;
  std::size_t pos_ = 0;
};

// Every entry, those without a path too (which readManifest names).
bool parseEveryEntry(const std::string& text, std::vector<Entry>& out, std::string& error) {
  ManifestParser parser(text);
  if (parser.parse(out)) return true;
  error = parser.error;
  return false;
}

}  // namespace

// The cached texts and the reports are keyed by asset path, and under a new root the same path
// names another file, so both are dropped. An empty root stays empty, which makes the next root()
// call choose again.
void setRoot(std::string_view root) {
  std::string r(root);
  if (!r.empty() && r.back() != '/') r += '/';
  rootSlot() = r;
  texts().clear();
  reported().clear();
}

const std::string& root() {
  if (rootSlot().empty()) {
    const std::string beside = executableDir();
    const std::string installed = installedDirSlot().empty() ? std::string() : beside + installedDirSlot();
    // The installed folder wins only when one was set, the executable's own directory has no
    // manifest and the installed one has. With no manifest in either place the executable's
    // directory is used. The choice is stored, so later calls do not look again.
    rootSlot() = !installed.empty() && !hasManifest(beside) && hasManifest(installed) ? installed : beside;
  }
  return rootSlot();
}

std::string fullPath(std::string_view assetPath) { return root() + std::string(assetPath); }

// Takes effect only if set before root() settles, since a root already chosen is not reconsidered
// until setRoot is given an empty one.
void setInstalledDataDir(std::string_view relative) {
  std::string r(relative);
  if (!r.empty() && r.back() != '/') r += '/';
  installedDirSlot() = r;
}

std::vector<Entry> readManifest() {
  std::vector<Entry> entries;
  std::string path = fullPath("manifest/default.json");
  // The source tree keeps the manifest inside assets/, so the repository itself works as a root;
  // with neither there, the one missing is the one the folder's layout expects.
  std::error_code ec;
  if (!isRegularFile(path) && std::filesystem::is_directory(files::native(fullPath("assets")), ec)) {
    path = fullPath("assets/manifest/default.json");
  }
  std::string why;
  auto text = files::read(path, why);
  if (!text) {
    log::trace("asset: cannot read " + path + " (" + why + ")");
    return entries;
  }
  std::string error;
  // There is no return here: the entries read before the fault still go through the checks below
  // and are used.
  if (!parseEveryEntry(*text, entries, error)) {
    // The reader stops at the first fault: what it says of the rest is nothing.
    log::trace("asset: bad manifest " + path + " (" + error + "); the entries after it are not read, their files load when first used");
  }
  // An entry the game cannot use is named and skipped, not read as something it is not.
  RepeatedLines bad("bad manifest entries", "asset: " + path + ": ");
  std::vector<Entry> usable;
  usable.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    // Counted from 1 over every entry, those without a path included, so the number matches the
    // place in the manifest's array.
    const std::string which = "entry " + std::to_string(i + 1);
    if (e.path.empty()) {
      bad.trace("asset: " + path + ": " + which + " has no \"path\"; it is skipped");
      continue;
    }
    const std::filesystem::path p(e.path);
    // The root checks go beyond is_absolute() because on Windows "C:a" and "/a" are not absolute,
    // yet joining them would leave the folder.
    bool outside = p.is_absolute() || p.has_root_name() || p.has_root_directory();
    // Whole components are compared, so "a/../b" is refused although it would stay inside, while
    // "a..b" passes.
    for (const auto& part : p) outside = outside || part == "..";
    if (outside) {
      bad.trace("asset: " + path + ": " + which + " (\"" + e.path + "\") is not inside the asset folder; it is skipped");
      continue;
    }
    // An entry that gives no type has an empty one and is skipped here too.
    if (e.type != "image" && e.type != "sound" && e.type != "music" && e.type != "text") {
      bad.trace("asset: " + path + ": " + which + " (\"" + e.path + "\") has the type \"" + e.type +
                "\", not image, sound, music or text; it is skipped");
      continue;
    }
    usable.push_back(e);
  }
  bad.finish();
  return usable;
}

// Only entries added by this call are filtered, and on failure as well; what the caller already
// had in `out` is untouched. Types and paths leading outside the folder are not checked here,
// unlike in readManifest.
bool parseManifest(const std::string& text, std::vector<Entry>& out, std::string& error) {
  const std::size_t from = out.size();
  const bool ok = parseEveryEntry(text, out, error);
  out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(),
                           [](const Entry& e) { return e.path.empty(); }),
            out.end());
  return ok;
}

bool exists(std::string_view assetPath) { return isRegularFile(fullPath(assetPath)); }

std::string fileProblem(std::string_view assetPath) {
  std::error_code ec;
  const auto status = std::filesystem::status(files::native(fullPath(assetPath)), ec);
  if (status.type() == std::filesystem::file_type::regular) return {};
  // A lookup that itself fails counts as missing too.
  if (status.type() == std::filesystem::file_type::not_found || ec) return "missing";
  return "not a file";
}

void forgetReports() { reported().clear(); }

bool unreadable(std::string_view kind, std::string_view assetPath) {
  const std::string problem = fileProblem(assetPath);
  if (problem.empty()) return false;
  std::string key = std::string(kind) + ":" + std::string(assetPath);
  // insert() reports true only for a new key, so the line is traced once, while the function
  // returns true on every call. The kind is part of the key, so one path can be reported once per
  // kind.
  if (reported().insert(std::move(key)).second) {
    log::trace(std::string(kind) + ": cannot read " + std::string(assetPath) + " (" + problem + ")");
  }
  return true;
}

// A cached text is returned as a copy without touching the disk, so text given to replaceText wins
// even when no such file exists. A failure is not cached: the next call tries the file again and
// traces again.
std::optional<std::string> readText(std::string_view assetPath) {
  if (const std::string* cached = cachedText(assetPath)) return *cached;
  std::string why;
  auto text = files::read(fullPath(assetPath), why);
  if (!text) {
    log::trace("asset: cannot read " + std::string(assetPath) + " (" + (why == std::strerror(ENOENT) ? std::string("missing") : why) + ")");
    return std::nullopt;
  }
  texts()[std::string(assetPath)] = *text;
  return text;
}

void replaceText(std::string_view assetPath, std::string text) { texts()[std::string(assetPath)] = std::move(text); }

const std::string* cachedText(std::string_view assetPath) {
  auto it = texts().find(assetPath);
  return it == texts().end() ? nullptr : &it->second;
}

}  // namespace flx::assets
