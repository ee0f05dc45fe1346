// quiverhold-sim: the real game without a window, driven by flags (see SimOptions::usage).
#include <iostream>
#include <string>
#include <vector>

#include "EditorFiles.h"
#include "MapCheck.h"
#include "SimOptions.h"
#include "SimRunner.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args = flx::files::arguments(argc, argv);
  for (const auto& a : args) {
    if (a == "--help" || a == "-h") {
      std::cout << SimOptions::usage();
      return 0;
    }
  }
  std::string error;
  auto options = SimOptions::parse(args, error);
  if (!options) {
    std::cerr << "quiverhold-sim: " << error << "\n" << SimOptions::usage();
    return 2;
  }
  // Checking and writing the editor's files need no game: nothing starts, nothing plays.
  if (!options->checkMaps.empty()) {
    flx::log::setEcho(false);
    return MapCheck::run(options->checkMaps, std::cout);
  }
  if (!options->editorFiles.empty()) return EditorFiles::write(options->editorFiles, std::cout);
  flx::assets::setInstalledDataDir(QH_INSTALLED_DATA_DIR);
  return SimRunner::run(*options, std::cout, std::cerr);
}
