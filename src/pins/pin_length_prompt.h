// Asks how many digits the PINs of a class get: 4 to 6, 4 on an empty line. Nothing
// when the teacher gave up.
#pragma once

#include <cstddef>
#include <optional>

#include "toolkit/program.h"

std::optional<std::size_t> AskPinLength(TProgram& program);
