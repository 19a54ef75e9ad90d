// The help of zunta-data and of each of its commands, cp866, lines
// separated by LF.
#pragma once

#include <string_view>

#include "datatool/command_line.h"

namespace datatool {

// The program's help for TCommand::kNone, a command's otherwise.
std::string_view HelpText(TCommand command);
// "zunta-data VERSION" and the licence line, cp866.
std::string_view VersionText();

}  // namespace datatool
