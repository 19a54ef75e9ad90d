// Keeping the patcher from changing its own executable.
#pragma once

#include <string_view>

namespace patcher {

// The name and extension of a path: what follows its last '/' or '\'. Both
// separators count, so a DOS-style path such as C:\TOOLS\KORVEL.EXE works,
// and so does a leading drive letter without a folder (C:KORVEL.EXE).
std::string_view NameAndExtension(std::string_view path);

// Whether `parameter` names the running program: its name and extension,
// capitalised, equal those of `ownExecutablePath`. Folders are not compared
// and the file need not exist.
bool NamesOwnExecutable(std::string_view parameter, std::string_view ownExecutablePath);

}  // namespace patcher
