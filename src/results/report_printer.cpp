#include "results/report_printer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace stats {
namespace {

// A busy printer is polled at once; after this many polls in a row the
// program rests a millisecond between polls instead of spinning.
constexpr int kPollsBeforeResting = 1000;

// The bytes of LineBytes(s), appended to `bytes`.
void AppendLineBytes(std::string_view s, std::string& bytes) {
  const std::size_t kept = s.find_last_not_of(' ');
  const std::size_t room = kMaxPrintedLine - (sizeof(kLineEnd) - 1);
  bytes.append(s.substr(0, kept == std::string_view::npos ? 0 : std::min(kept + 1, room)));
  bytes.append(kLineEnd);
}

}  // namespace

TReportPrinter::TReportPrinter(platform::TPrinterPort& port, TAskToGoOn askToGoOn)
    : port_(port), askToGoOn_(std::move(askToGoOn)) {}

std::uint8_t TReportPrinter::PrinterStatus() { return static_cast<std::uint8_t>((port_.Status() & 0xB8) ^ 0x90); }

std::uint8_t TReportPrinter::PrintBytes(std::string_view bytes) {
  const std::uint8_t status = PrinterStatus();
  if (status != 0) return status;
  // What sending reports is not looked at: the next status read tells.
  port_.Send(bytes);
  return 0;
}

std::string TReportPrinter::LineBytes(std::string_view s) {
  std::string bytes;
  AppendLineBytes(s, bytes);
  return bytes;
}

bool TReportPrinter::Until(const std::function<std::uint8_t()>& attempt) {
  int busyPolls = 0;
  while (true) {
    const std::uint8_t status = attempt();
    if (status == 0) return true;
    if ((status & 0x7F) != 0) {
      if (!askToGoOn_()) return false;
      busyPolls = 0;
    } else if (++busyPolls > kPollsBeforeResting) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
}

bool TReportPrinter::PrintLine(std::string_view s) {
  line_.clear();
  AppendLineBytes(s, line_);
  return Until([this] { return PrintBytes(line_); });
}

bool TReportPrinter::Finish() {
  port_.Push();
  return Until([this] { return PrinterStatus(); });
}

}  // namespace stats
