// Setting and clearing environment variables in tests, on POSIX and on Windows alike.
#pragma once

#include <cstdlib>

namespace qhtest {

inline void setEnv(const char* name, const char* value, bool overwrite = true) {
  if (!overwrite && std::getenv(name)) return;
#ifdef _WIN32
  _putenv_s(name, value);
#else
  setenv(name, value, 1);
#endif
}

inline void unsetEnv(const char* name) {
#ifdef _WIN32
  _putenv_s(name, "");  // an empty value removes the variable on Windows
#else
  unsetenv(name);
#endif
}

}  // namespace qhtest
