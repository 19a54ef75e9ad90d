// Small routines on cp866 texts: upper-casing, normalising spaces and a
// comparison that ignores letter case and superfluous spaces. Only the byte
// 32 counts as a space; tabs and other control bytes are ordinary characters.
#pragma once

#include <string>
#include <string_view>

namespace kit {

// The capital of a Latin or Cyrillic small letter (ё becomes Ё); every other
// byte, capitals and pseudo-graphics included, comes back unchanged.
char UpCase866(char c);

// Upper-cases every character of the text in place.
void UpCaseStr866(std::string& text);

// Removes the spaces at both ends and shortens every run of spaces inside the
// text to a single space. A text of spaces only becomes empty.
void SqueezeSpaces(std::string& text);

// Compares the squeezed, upper-cased forms of a and b as unsigned bytes:
// -1 when a ranks first, +1 when b does, 0 when they are equal. A proper
// beginning of the other text ranks first.
int CompareLoose(std::string_view a, std::string_view b);

}  // namespace kit
