// Texts of the program that several subsystems show alike.
#pragma once

#include <string_view>

#include "platform/cp866.h"

// The word in front of a test's number: the test chooser's entries, the
// title of the item views, the statistics.
inline constexpr std::string_view kTestWord = "Контрольная "_cp;
