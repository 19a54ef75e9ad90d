// Sending lines to the printer: the reduced status, the bytes of a line, a
// busy printer polled without asking, and a printer that stops being ready.
#include "results/report_printer.h"

#include <gtest/gtest.h>

using namespace platform::printer_status;

namespace {

constexpr std::uint8_t kNotSelected = kNotBusy;  // not busy, but not selected either

// Asks nothing: a printer that needs asking fails the test.
stats::TReportPrinter::TAskToGoOn NeverAsked() {
  return [] {
    ADD_FAILURE() << "asked whether to go on";
    return false;
  };
}

}  // namespace

TEST(ReportPrinter, TheStatusReducedToFourConditions) {
  struct Case {
    std::uint8_t port;
    std::uint8_t reduced;
  };
  for (const Case c : {Case{kReady, 0}, Case{kBusy, 0x80}, Case{kOffLine, 0x18}, Case{kPaperOut, 0x30},
                       Case{kNotSelected, 0x10}, Case{kReady | kOutOfPaper, 0x20}, Case{kReady | kIoError, 0x08},
                       Case{kReady | kAcknowledge | kTimeout, 0}, Case{0x00, 0x90}}) {
    platform::TScriptedPrinter port({c.port});
    stats::TReportPrinter printer(port, NeverAsked());
    EXPECT_EQ(printer.PrinterStatus(), c.reduced) << int{c.port};
  }
}

TEST(ReportPrinter, PrintCharSendsOnlyWhenReady) {
  platform::TScriptedPrinter port({kReady, kReady, kBusy, kOffLine, kReady, kReady});
  stats::TReportPrinter printer(port, NeverAsked());
  EXPECT_EQ(printer.PrintChar('a'), 0);
  EXPECT_EQ(printer.PrintChar('b'), 0x80);
  EXPECT_EQ(printer.PrintChar('c'), 0x18);
  EXPECT_EQ(printer.PrintChar('d'), 0);
  EXPECT_EQ(port.Printed(), "ad");
}

TEST(ReportPrinter, LineBytes) {
  struct Case {
    const char* name;
    std::string line, bytes;
  };
  const Case cases[] = {
      {"trailing blanks removed", "ab  c   ", "ab  c\r\n"},
      {"leading blanks kept", "  x", "  x\r\n"},
      {"blanks only", "    ", "\r\n"},
      {"empty", "", "\r\n"},
      {"form feed", "\f", "\f\r\n"},
      {"other trailing codes kept",
       "x\x1B"
       "F",
       "x\x1B"
       "F\r\n"},
      {"253 characters whole", std::string(253, 'x'), std::string(253, 'x') + "\r\n"},
      {"longer lines cut so CR LF still ends them", std::string(300, 'y'), std::string(253, 'y') + "\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stats::TReportPrinter::LineBytes(c.line), c.bytes) << c.name;
    platform::TScriptedPrinter port;
    stats::TReportPrinter printer(port, NeverAsked());
    EXPECT_TRUE(printer.PrintLine(c.line)) << c.name;
    EXPECT_EQ(port.Printed(), c.bytes) << c.name;
  }
}

TEST(ReportPrinter, ABusyPrinterIsPolledWithoutAsking) {
  // Every status read and every byte sent takes the next state.
  platform::TScriptedPrinter port({kReady, kReady, kBusy, kBusy, kBusy, kReady, kReady, kReady});
  stats::TReportPrinter printer(port, NeverAsked());
  EXPECT_TRUE(printer.PrintLine("ab"));
  EXPECT_EQ(port.Printed(), "ab\r\n");
}

TEST(ReportPrinter, OffLineInTheMiddleOfALine) {
  struct Case {
    const char* name;
    std::vector<bool> answers;  // OK (true) or Cancel, in turn
    bool printed;
    std::string bytes;
  };
  const Case cases[] = {
      {"OK goes on with the very same character", {true}, true, "abc\r\n"},
      {"OK twice while it stays off line", {true, true}, true, "abc\r\n"},
      {"Cancel stops at once", {false}, false, "a"},
  };
  for (const Case& c : cases) {
    // 'a' goes out; the status before 'b' is off line, as often as there are answers.
    std::vector<std::uint8_t> states{kReady, kReady};
    for (std::size_t i = 0; i < c.answers.size(); ++i) states.push_back(i == 0 ? kOffLine : kPaperOut);
    states.push_back(kReady);
    platform::TScriptedPrinter port(states);
    std::size_t asked = 0;
    stats::TReportPrinter printer(port, [&] { return asked < c.answers.size() ? bool(c.answers[asked++]) : false; });
    EXPECT_EQ(printer.PrintLine("abc"), c.printed) << c.name;
    EXPECT_EQ(asked, c.answers.size()) << c.name;
    EXPECT_EQ(port.Printed(), c.bytes) << c.name;
  }
}

TEST(ReportPrinter, NoPrinterAsksAtTheFirstCharacter) {
  platform::TScriptedPrinter port({kNotSelected});
  int asked = 0;
  stats::TReportPrinter printer(port, [&] { return ++asked > 1 ? false : true; });
  EXPECT_FALSE(printer.PrintLine("x"));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(port.Printed(), "");
}
