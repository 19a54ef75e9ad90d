// Sending lines to the printer: the reduced status, the bytes of a line, a
// busy printer polled without asking, a printer that stops being ready, and
// the end of a report, where the port writes out what it holds.
#include "results/report_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "printers/file_printer.h"
#include "support/temp_folder.h"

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
  // Every status read and every line sent takes the next state: busy before
  // the line, and again at the report's end.
  platform::TScriptedPrinter port({kBusy, kBusy, kBusy, kReady, kReady, kBusy, kBusy, kReady});
  stats::TReportPrinter printer(port, NeverAsked());
  EXPECT_TRUE(printer.PrintLine("ab"));
  EXPECT_TRUE(printer.Finish());
  EXPECT_EQ(port.Printed(), "ab\r\n");
}

// A printer is found not ready at a line's end (a write of the port failed,
// or the printer says so): the teacher is asked before the next line goes
// out, or at the report's end.
TEST(ReportPrinter, OffLineAtTheEndOfALine) {
  struct Case {
    const char* name;
    std::vector<bool> answers;  // OK (true) or Cancel, in turn
    bool afterTheLastLine;      // found at the report's end, not before the second line
    bool printed;
    std::string bytes;
  };
  const Case cases[] = {
      {"OK goes on with the very same line", {true}, false, true, "abc\r\ndef\r\n"},
      {"OK twice while it stays off line", {true, true}, false, true, "abc\r\ndef\r\n"},
      {"Cancel stops at once", {false}, false, false, "abc\r\n"},
      {"at the end, OK", {true}, true, true, "abc\r\ndef\r\n"},
      {"at the end, Cancel", {false}, true, false, "abc\r\ndef\r\n"},
  };
  for (const Case& c : cases) {
    // "abc" goes out (status and send); then "def" when the end is off line.
    std::vector<std::uint8_t> states{kReady, kReady};
    if (c.afterTheLastLine) states.insert(states.end(), {kReady, kReady});
    for (std::size_t i = 0; i < c.answers.size(); ++i) states.push_back(i == 0 ? kOffLine : kPaperOut);
    states.push_back(kReady);
    platform::TScriptedPrinter port(states);
    std::size_t asked = 0;
    stats::TReportPrinter printer(port, [&] { return asked < c.answers.size() ? bool(c.answers[asked++]) : false; });
    EXPECT_TRUE(printer.PrintLine("abc")) << c.name;
    const bool printed = printer.PrintLine("def") && printer.Finish();
    EXPECT_EQ(printed, c.printed) << c.name;
    EXPECT_EQ(asked, c.answers.size()) << c.name;
    EXPECT_EQ(port.Printed(), c.bytes) << c.name;
  }
}

// Through a real port: a file printer on a named pipe whose reader goes away
// while the port holds the report's last line. The end of the report pushes
// it out, the write fails, and the teacher is asked; after OK, with the
// reader back, the line goes out whole and once.
TEST(ReportPrinter, ALineAWriteRefusedIsSentOnceThePrinterIsBack) {
  testing_support::TempFolder dir;
  const std::string pipe = dir.PathOf("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  platform::TFilePrinter port(pipe);
  int asked = 0;
  stats::TReportPrinter printer(port, [&] {
    if (++asked == 2) reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    return true;
  });
  port.BeginReport({});
  ASSERT_TRUE(printer.PrintLine("one"));
  ASSERT_TRUE(printer.Finish());
  ::close(reader);  // the pipe's bytes go with its reader
  ASSERT_TRUE(printer.PrintLine("two"));
  EXPECT_EQ(asked, 0);  // held by the port: nothing failed yet
  EXPECT_TRUE(printer.Finish());
  EXPECT_EQ(asked, 2);  // OK while it was away, OK once it was back
  EXPECT_EQ(port.EndReport(true).Failure, "");
  char buffer[16] = {};
  const ssize_t n = ::read(reader, buffer, sizeof buffer);
  ::close(reader);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n > 0 ? n : 0)), "two\r\n");
}

TEST(ReportPrinter, NoPrinterAsksAtTheFirstCharacter) {
  platform::TScriptedPrinter port({kNotSelected});
  int asked = 0;
  stats::TReportPrinter printer(port, [&] { return ++asked > 1 ? false : true; });
  EXPECT_FALSE(printer.PrintLine("x"));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(port.Printed(), "");
}
