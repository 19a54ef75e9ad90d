// The desktop's clipboard speaks UTF-8 with the line breaks of its system;
// the program's texts are cp866 with CR LF. These two conversions are the
// only way between them.
#pragma once

#include <string>
#include <string_view>

// cp866 text, lines separated by CR LF, as clipboard text: UTF-8 with a
// line feed between lines.
std::string ClipboardFromProgram(std::string_view cp866Text);

// Clipboard text (UTF-8) as cp866: a character cp866 lacks becomes its
// nearest form or the unknown sign (cp866::AppendEntered), every line break
// (LF, CR LF or CR) becomes CR LF, a tab becomes a space and other control
// characters are left out.
std::string ClipboardToProgram(std::string_view utf8);
