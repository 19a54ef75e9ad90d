// The F1 help of a screen as the help window shows it: what the screen is
// for, its keys each beside what it does, and the keys of every screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "help/screen_help.h"

namespace help {

// Characters of the column the keys stand in; a longer key has a line of
// its own.
inline constexpr std::size_t kKeyColumn = 23;

// The lines (cp866) of the help of `screen`, none longer than `columns`.
std::vector<std::string> HelpLines(const TScreenHelp& screen, std::size_t columns);

// `text` (cp866) broken into lines of at most `columns` characters after
// blanks; a word longer than that is cut. An empty text is no line.
std::vector<std::string> WrapWords(std::string_view text, std::size_t columns);

}  // namespace help
