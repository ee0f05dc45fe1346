// The headless runner played in this process: what it printed, its exit code and its report,
// parsed from the last line.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Report.h"
#include "SimRunner.h"
#include "support/TestGame.h"

namespace qhtest {

struct SimRun {
  int code = -1;
  std::string out;     // everything printed, the report line included
  std::string err;     // the runner's error lines
  sim::Json report;    // null when the last line is no report
};

// Runs the runner with `args` (the repository as --root unless the args name one).
inline SimRun runSim(std::vector<std::string> args) {
  bool hasRoot = false;
  for (const auto& a : args) hasRoot = hasRoot || a == "--root";
  if (!hasRoot) {
    args.push_back("--root");
    args.push_back(repoRoot());
  }
  SimRun run;
  std::string error;
  const auto options = SimOptions::parse(args, error);
  EXPECT_TRUE(options) << error;
  if (!options) return run;
  std::ostringstream out;
  std::ostringstream err;
  run.code = SimRunner::run(*options, out, err);
  run.out = out.str();
  run.err = err.str();
  std::string last = run.out;
  while (!last.empty() && last.back() == '\n') last.pop_back();
  last = last.substr(last.rfind('\n') == std::string::npos ? 0 : last.rfind('\n') + 1);
  run.report = sim::Json::parse(last, nullptr, false);
  if (run.report.is_discarded()) run.report = nullptr;
  return run;
}

// The report's sound starts of `path`, oldest first.
inline std::vector<sim::Json> soundsOf(const sim::Json& report, std::string_view path) {
  std::vector<sim::Json> out;
  for (const auto& s : report.at("sounds")) {
    if (s.at("path") == path) out.push_back(s);
  }
  return out;
}

// Whether any log line of the report says `text`.
inline bool logSays(const sim::Json& report, std::string_view text) {
  for (const auto& line : report.at("log")) {
    if (line.get<std::string>().find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace qhtest
