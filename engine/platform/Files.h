// Files named by UTF-8 paths: the one place a path meets the system's file calls.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flx::files {

// The system's form of a UTF-8 path. Windows reads narrow paths in its ANSI code page, which
// cannot spell most folder names; there the path is built wide, so any name works.
std::filesystem::path native(std::string_view utf8);

// The whole file's bytes; nullopt and the system's reason (strerror) in `why` when it cannot be
// opened, or "a directory" when it is one.
std::optional<std::string> read(std::string_view path, std::string& why);

// Replaces the file with `bytes`; false and the reason in `why` when it cannot be written.
bool write(std::string_view path, std::string_view bytes, std::string& why);

// The program's arguments after its name, in UTF-8. On Windows argv is in the ANSI code page,
// so they come from the wide command line instead.
std::vector<std::string> arguments(int argc, char** argv);

}  // namespace flx::files
