// Whole files read and written by UTF-8 path, and the program's arguments in UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flx::files {

// The whole file's bytes; nullopt and the system's reason (strerror) in `why` when it cannot be
// opened, or "a directory" when it is one.
std::optional<std::string> read(std::string_view path, std::string& why);

// Replaces the file with `bytes`; false and the reason in `why` when it cannot be written.
bool write(std::string_view path, std::string_view bytes, std::string& why);

// The program's arguments after its name, in UTF-8. On Windows argv is in the ANSI code page,
// so they come from the wide command line instead.
std::vector<std::string> arguments(int argc, char** argv);

}  // namespace flx::files
