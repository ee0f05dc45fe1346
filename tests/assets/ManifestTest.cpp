// The shipped manifest, read by the engine's reader, against the game's list of asset paths.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AssetPaths.h"
#include "engine/core/Assets.h"
#include "support/TestGame.h"

TEST(Assets, RealManifestListsEveryAssetPathOnce) {
  flx::assets::setRoot(qhtest::repoRoot() + "/assets");
  const auto entries = flx::assets::readManifest();
  std::set<std::string> paths;
  for (const auto& e : entries) {
    EXPECT_TRUE(paths.insert(e.path).second) << e.path;
    EXPECT_TRUE(e.preload) << e.path;
  }
  for (auto p : AssetPaths::allFiles) EXPECT_TRUE(paths.count(std::string(p))) << p;
  EXPECT_EQ(paths.size(), AssetPaths::allFiles.size());
}
