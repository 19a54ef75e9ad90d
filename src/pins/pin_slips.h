// The page of PIN slips the teacher prints after giving PINs: one slip per
// pupil, with the class, the name and the PIN, between cutting lines, and
// a form feed at the end, so that one report is one page (or more, for a
// long list) to cut up and hand out.
#pragma once

#include <string>
#include <vector>

#include "data/side/pupil_pins.h"

namespace pins {

// The report's lines (cp866), the form feed alone on the last.
std::vector<std::string> PinSlipLines(const std::string& className, const std::vector<side::TIssuedPin>& issued);

}  // namespace pins
