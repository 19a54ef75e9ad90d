// The prompt for the name of a new class or pupil: a title-less 540 x 80
// dialog with one labelled line of 25 characters. Returns the text as typed,
// or nothing when it is empty or the prompt was cancelled.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/group.h"

std::optional<std::string> AskForName(TGroup& owner, std::string_view label);
