#include "results/report_printer.h"

#include <chrono>
#include <thread>

namespace stats {
namespace {

// A busy printer is polled at once; after this many polls in a row the
// program rests a millisecond between polls instead of spinning.
constexpr int kPollsBeforeResting = 1000;

}  // namespace

TReportPrinter::TReportPrinter(platform::TPrinterPort& port, TAskToGoOn askToGoOn)
    : port_(port), askToGoOn_(std::move(askToGoOn)) {}

std::uint8_t TReportPrinter::PrinterStatus() { return static_cast<std::uint8_t>((port_.Status() & 0xB8) ^ 0x90); }

std::uint8_t TReportPrinter::PrintChar(char c) {
  const std::uint8_t status = PrinterStatus();
  if (status != 0) return status;
  // What sending reports is not looked at: the next status read tells.
  port_.Send(static_cast<std::uint8_t>(c));
  return 0;
}

std::string TReportPrinter::LineBytes(std::string_view s) {
  const std::size_t kept = s.find_last_not_of(' ');
  std::string line(kept == std::string_view::npos ? std::string_view() : s.substr(0, kept + 1));
  const std::size_t room = kMaxPrintedLine - (sizeof(kLineEnd) - 1);
  if (line.size() > room) line.resize(room);
  return line + kLineEnd;
}

bool TReportPrinter::PrintLine(std::string_view s) {
  for (const char c : LineBytes(s)) {
    int busyPolls = 0;
    while (true) {
      const std::uint8_t status = PrintChar(c);
      if (status == 0) break;
      if ((status & 0x7F) != 0) {
        if (!askToGoOn_()) return false;
        busyPolls = 0;
      } else if (++busyPolls > kPollsBeforeResting) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  }
  return true;
}

}  // namespace stats
