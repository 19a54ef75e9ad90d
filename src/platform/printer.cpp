/*
 * Two printers that answer each call with a status byte: one appends to a device file opened on
 * first use, the other plays back a list of states and collects the bytes it accepted.
 */
#include "platform/printer.h"

#include <algorithm>

namespace platform {

using printer_status::kOffLine;
using printer_status::kReady;

DevicePrinter::DevicePrinter(std::filesystem::path device) : device_(std::move(device)) {}

DevicePrinter::~DevicePrinter() {
  if (file_) std::fclose(file_);
}

bool DevicePrinter::Open() {
  if (!file_ && !device_.empty()) file_ = std::fopen(device_.c_str(), "ab");
  return file_ != nullptr;
}

std::uint8_t DevicePrinter::Status() { return Open() ? kReady : kOffLine; }

std::uint8_t DevicePrinter::Send(std::uint8_t byte) {
  if (!Open()) return kOffLine;
  // Flushed for each byte, so that a failure is reported for the byte that met it.
  if (std::fputc(byte, file_) == EOF || std::fflush(file_) != 0) {
    // Opened afresh next time: the printer may be back by then.
    std::fclose(file_);
    file_ = nullptr;
    return kOffLine;
  }
  return kReady;
}

ScriptedPrinter::ScriptedPrinter(std::vector<std::uint8_t> states) : states_(std::move(states)) {
  if (states_.empty()) states_.push_back(kReady);
}

// Status() and Send() use up the same list, and its last state repeats: with two states, the third
// call gets the second again.
std::uint8_t ScriptedPrinter::Next() {
  const std::uint8_t state = states_[std::min(next_, states_.size() - 1)];
  ++next_;
  return state;
}

std::uint8_t ScriptedPrinter::Status() { return Next(); }

std::uint8_t ScriptedPrinter::Send(std::uint8_t byte) {
  const std::uint8_t state = Next();
  if (state == kReady) printed_ += static_cast<char>(byte);
  return state;
}

}  // namespace platform
