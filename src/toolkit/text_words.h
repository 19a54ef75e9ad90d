// Word steps for the text fields (Ctrl+Left, Ctrl+Right): a word is a run of
// characters other than the space and the line-break bytes CR and LF.
#pragma once

#include <cstddef>
#include <string_view>

// The start of the next word after `pos`, or the end of the text.
std::size_t NextWordStart(std::string_view text, std::size_t pos);
// The start of the word before `pos` (of the word `pos` stands in when it is
// inside one), or 0.
std::size_t PreviousWordStart(std::string_view text, std::size_t pos);
