// UTF-8 paths in the system's own form: the one place a path meets the system's file calls.
#pragma once

#include <filesystem>
#include <string_view>

namespace flx::files {

// The system's form of a UTF-8 path. Windows reads narrow paths in its ANSI code page, which
// cannot spell most folder names; there the path is built wide, so any name works.
std::filesystem::path native(std::string_view utf8);

}  // namespace flx::files
