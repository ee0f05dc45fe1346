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
#include "engine/platform/Files.h"
#include "engine/platform/NativePath.h"

namespace flx::assets {
namespace {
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
bool hasManifest(const std::string& dir) {
  return isRegularFile(dir + "manifest/default.json") || isRegularFile(dir + "assets/manifest/default.json");
}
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
  explicit ManifestParser(const std::string& t) : text_(t) {}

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
        if (key == "path" || key == "type") {
          std::string v;
          if (!readString(v)) return fail("\"" + key + "\" is not a string");
          (key == "path" ? e.path : e.type) = v;
        } else if (key == "preload") {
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
      if (!e.path.empty()) out.push_back(e);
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
    while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '}' && text_[pos_] != ']')
      ++pos_;
    return true;
  }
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
  void skipWs() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  bool eat(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool fail(const std::string& why) {
    error = why + " at byte " + std::to_string(pos_);
    return false;
  }
  const std::string& text_;
  std::size_t pos_ = 0;
};

}  // namespace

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
    rootSlot() = !installed.empty() && !hasManifest(beside) && hasManifest(installed) ? installed : beside;
  }
  return rootSlot();
}

std::string fullPath(std::string_view assetPath) { return root() + std::string(assetPath); }

void setInstalledDataDir(std::string_view relative) {
  std::string r(relative);
  if (!r.empty() && r.back() != '/') r += '/';
  installedDirSlot() = r;
}

std::vector<Entry> readManifest() {
  std::vector<Entry> entries;
  std::string path = fullPath("manifest/default.json");
  // The source tree keeps the manifest inside assets/, so the repository itself works as a root.
  if (!isRegularFile(path) && isRegularFile(fullPath("assets/manifest/default.json"))) {
    path = fullPath("assets/manifest/default.json");
  }
  std::string why;
  auto text = files::read(path, why);
  if (!text) {
    log::trace("asset: cannot read " + path + " (" + why + ")");
    return entries;
  }
  std::string error;
  if (!parseManifest(*text, entries, error)) log::trace("asset: bad manifest " + path + " (" + error + ")");
  return entries;
}

bool parseManifest(const std::string& text, std::vector<Entry>& out, std::string& error) {
  ManifestParser parser(text);
  if (parser.parse(out)) return true;
  error = parser.error;
  return false;
}

bool exists(std::string_view assetPath) { return isRegularFile(fullPath(assetPath)); }

std::string fileProblem(std::string_view assetPath) {
  std::error_code ec;
  const auto status = std::filesystem::status(files::native(fullPath(assetPath)), ec);
  if (status.type() == std::filesystem::file_type::regular) return {};
  if (status.type() == std::filesystem::file_type::not_found || ec) return "missing";
  return "not a file";
}

void forgetReports() { reported().clear(); }

bool unreadable(std::string_view kind, std::string_view assetPath) {
  const std::string problem = fileProblem(assetPath);
  if (problem.empty()) return false;
  std::string key = std::string(kind) + ":" + std::string(assetPath);
  if (reported().insert(std::move(key)).second) {
    log::trace(std::string(kind) + ": cannot read " + std::string(assetPath) + " (" + problem + ")");
  }
  return true;
}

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
