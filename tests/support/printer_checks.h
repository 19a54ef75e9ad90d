// What the tests of the printer ports do as the printed reports do: reduce a
// port's status to the bits the reports look at, and send the bytes of a
// report as a line, asking for the status before it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "printers/printer.h"

namespace testing_support {

// 0 when the printer is ready; else busy 0x80, out of paper 0x20, not
// selected 0x10, I/O error 0x08, combined.
inline int Reduced(std::uint8_t status) { return (status & 0xB8) ^ 0x90; }

// Sends `bytes` as one line, after a status read that must find the printer ready.
inline void PrintBytes(platform::TPrinterPort& printer, std::string_view bytes) {
  ASSERT_EQ(Reduced(printer.Status()), 0);
  printer.Send(bytes);
}

// One whole report: framed by BeginReport and EndReport(completed).
inline void PrintReport(platform::TPrinterPort& printer, const platform::TReportInfo& report, std::string_view bytes,
                        bool completed = true) {
  printer.BeginReport(report);
  PrintBytes(printer, bytes);
  printer.EndReport(completed);
}

}  // namespace testing_support
