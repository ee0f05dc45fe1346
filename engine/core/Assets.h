// The asset library: the root folder, the manifest, and reading asset files by asset path.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flx::assets {

// The folder asset paths are read below; a root without a trailing "/" gets one. Empty means the
// executable's own directory, or the installed data folder when only that has a manifest.
void setRoot(std::string_view root);
// Where an installed game keeps its data, relative to the executable's directory
// ("../share/NAME" beside "bin/"), so the install works wherever its prefix is.
void setInstalledDataDir(std::string_view relative);
const std::string& root();
// root() + assetPath.
std::string fullPath(std::string_view assetPath);
// The directory of the running executable, with a trailing "/" ("./" when the system cannot
// say). The platform defines it (engine/platform/Platform.cpp).
std::string executableDir();

struct Entry {
  std::string path;  // "assets/images/arrow.png"
  std::string type;  // "image", "sound", "music", "text"
  bool preload = true;
};
// Reads root() + "manifest/default.json". Failure: a trace line and an empty list.
std::vector<Entry> readManifest();

// Reads manifest text (as readManifest does with the file); false and the reason in `error` when
// it is not a manifest, `out` then holding the entries read before the problem.
bool parseManifest(const std::string& text, std::vector<Entry>& out, std::string& error);

bool exists(std::string_view assetPath);
// Why the asset cannot be opened: "missing", "not a file", or "" for a regular file.
std::string fileProblem(std::string_view assetPath);
// For an asset that is missing or not a file: the trace line "KIND: cannot read PATH (problem)"
// the first time that path is met since the root was set, and true. False for a regular file.
bool unreadable(std::string_view kind, std::string_view assetPath);
// Lets unreadable() report every path again (setRoot does this too).
void forgetReports();
// The file's bytes; nullopt and a trace line ("asset: cannot read PATH (reason)") when missing.
std::optional<std::string> readText(std::string_view assetPath);

// Text assets read by readText (and so by the loop's preloadEntry in core/Game.h), by asset path.
const std::string* cachedText(std::string_view assetPath);
// Puts `text` in the cache as that asset's bytes, so the next readText returns it (the runner's
// watch mode hands the game an edited map this way).
void replaceText(std::string_view assetPath, std::string text);

}  // namespace flx::assets
