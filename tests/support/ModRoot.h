// A copy of the game's data in the test's temporary folder, for files a modder has changed.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TestGame.h"

namespace qhtest {

class ModRoot final {
 public:
  // Copies assets/ (with the manifest inside it) into TEST_TMPDIR/name/.
  explicit ModRoot(const std::string& name) {
    const char* tmp = std::getenv("TEST_TMPDIR");
    dir_ = std::string(tmp ? tmp : "./") + name + "/";
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::copy(repoRoot() + "/assets", dir_ + "assets", std::filesystem::copy_options::recursive);
  }
  ~ModRoot() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ModRoot(const ModRoot&) = delete;
  ModRoot& operator=(const ModRoot&) = delete;

  // The root to give flx::assets::setRoot, with its trailing "/".
  const std::string& dir() const { return dir_; }
  // Replaces (or adds) the file at an asset path.
  void write(const std::string& assetPath, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(dir_ + assetPath).parent_path());
    std::ofstream(dir_ + assetPath, std::ios::binary) << bytes;
  }
  // The repository's own copy of an asset.
  static std::string original(const std::string& assetPath) {
    std::ifstream in(repoRoot() + "/" + assetPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::string dir_;
};

}  // namespace qhtest
