// Who a session's start text names: lmStart, the pupil, " (", the class,
// ")". A class name may itself hold " (" ("10А (физ-мат)"): of the classes
// known, the longest whose tag ends the text is taken; otherwise the class
// is what stands after the last " (".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace session {

struct TStartNames {
  std::string Pupil;      // cp866
  std::string ClassName;  // cp866; empty when the text names none
};

TStartNames NamesOfStart(std::string_view header, const std::vector<std::string>& classNames);

}  // namespace session
