/*
 * Plays back a list of states; Status and Send share one position, so a call to either uses up a
 * state.
 */
#include "printers/printer.h"

#include <algorithm>

namespace platform {

using printer_status::kReady;

TScriptedPrinter::TScriptedPrinter(std::vector<std::uint8_t> states) : states_(std::move(states)) {
  // Next() needs at least one state, as size() - 1 would wrap on an empty list.
  if (states_.empty()) states_.push_back(kReady);
}

std::uint8_t TScriptedPrinter::Next() {
  const std::uint8_t state = states_[std::min(next_, states_.size() - 1)];
  ++next_;
  return state;
}

std::uint8_t TScriptedPrinter::Status() { return Next(); }

std::uint8_t TScriptedPrinter::Send(std::string_view bytes) {
  const std::uint8_t state = Next();
  if (state == kReady) printed_ += bytes;
  return state;
}

}  // namespace platform
