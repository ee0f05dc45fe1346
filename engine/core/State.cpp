// States: create() hook, the arena, and the class name for the runner's report.
#include "engine/core/State.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace flx {

State::~State() {
  arena_.clear();
  clear();
}

void State::create() {}

std::string State::className() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : mangled;
  std::free(demangled);
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace flx
