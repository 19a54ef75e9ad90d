// Sending a report to the printer line by line. The port's status follows
// the PC printer-port convention; it is reduced to the four conditions a
// report cares about, and a line is sent only while none of them holds. A
// port may write a line later than it is sent (in pieces of many lines): a
// write that fails shows in the status read before the next line, or at the
// report's end, and the line that follows waits until the printer is back.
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
  // Sends `bytes` when the printer is ready and returns 0; otherwise sends
  // nothing and returns the reduced status.
  std::uint8_t PrintBytes(std::string_view bytes);
  std::uint8_t PrintChar(char c) { return PrintBytes(std::string_view(&c, 1)); }
  // Sends `s` without its trailing blanks and with CR LF; a busy printer is
  // polled again, any other condition asks whether to go on, and the same
  // line is tried again. False when the teacher gave up.
  bool PrintLine(std::string_view s);
  // Has the port write out what it holds and waits, as between two lines,
  // until the printer took it. False when the teacher gave up.
  bool Finish();

  // The bytes PrintLine sends for `s`: its trailing blanks removed, cut so
  // that CR LF still fits in kMaxPrintedLine, then CR LF.
  static std::string LineBytes(std::string_view s);

 private:
  // Repeats `attempt` until it finds the printer ready (0): a busy printer
  // is polled, any other condition asks whether to go on. False when the
  // teacher gave up.
  bool Until(const std::function<std::uint8_t()>& attempt);
  platform::TPrinterPort& port_;
  TAskToGoOn askToGoOn_;
  std::string line_;  // the bytes of the line being sent, reused
};

}  // namespace stats
