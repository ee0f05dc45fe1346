// quiverhold-sim: the real game without a window, driven by flags (see SimOptions::usage).
#include <iostream>
#include <string>
#include <vector>

#include "SimOptions.h"
#include "SimRunner.h"
#include "engine/core/Assets.h"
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
  flx::assets::setInstalledDataDir(QH_INSTALLED_DATA_DIR);
  return SimRunner::run(*options, std::cout);
}
