// Sending a report to the printer character by character. The port's status
// follows the PC printer-port convention; it is reduced to the four
// conditions a report cares about, and a character is sent only while none
// of them holds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "printers/printer.h"

namespace stats {

// The reduced status: 0 when the printer is ready, otherwise a combination
// of these.
inline constexpr std::uint8_t kPrinterBusy = 0x80;
inline constexpr std::uint8_t kPrinterOutOfPaper = 0x20;
inline constexpr std::uint8_t kPrinterNotSelected = 0x10;
inline constexpr std::uint8_t kPrinterIoError = 0x08;

// The printer's control codes.
inline constexpr char kEmphasizedOn[] =
    "\x1B"
    "E";
inline constexpr char kEmphasizedOff[] =
    "\x1B"
    "F";
inline constexpr char kFormFeed = '\x0C';
inline constexpr char kLineEnd[] = "\r\n";
// The longest line sent, its CR LF included.
inline constexpr std::size_t kMaxPrintedLine = 255;

class TReportPrinter {
 public:
  // Asked whenever the printer is not ready for more than being busy; true
  // to try again, false to give the report up.
  using TAskToGoOn = std::function<bool()>;

  TReportPrinter(platform::TPrinterPort& port, TAskToGoOn askToGoOn);

  // (status AND 0xB8) XOR 0x90.
  std::uint8_t PrinterStatus();
  // Sends `c` when the printer is ready and returns 0; otherwise sends
  // nothing and returns the reduced status.
  std::uint8_t PrintChar(char c);
  // Sends `s` without its trailing blanks and with CR LF; a busy printer is
  // polled again, any other condition asks whether to go on, and the same
  // character is tried again. False when the teacher gave up.
  bool PrintLine(std::string_view s);

  // The bytes PrintLine sends for `s`: its trailing blanks removed, cut so
  // that CR LF still fits in kMaxPrintedLine, then CR LF.
  static std::string LineBytes(std::string_view s);

 private:
  platform::TPrinterPort& port_;
  TAskToGoOn askToGoOn_;
};

}  // namespace stats
