/*
 * Looks a typed character up in the allowed set; an empty set refuses everything.
 */
#include "toolkit/validator.h"

bool TFilterValidator::IsValidInput(std::uint8_t ch) const {
  return allowedChars_.find(static_cast<char>(ch)) != std::string::npos;
}
