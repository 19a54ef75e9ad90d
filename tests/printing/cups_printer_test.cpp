/*
 * Checks printing through CUPS: which format a queue is given, when it reads as not ready, and
 * what arrives there. The tests that need a server share a fixture that starts a private one for
 * each test, so no queue or job carries over. Typically a test adds a queue, prints a report over
 * the server's socket, waits for the completed job and compares the bytes received. The wait must
 * come before the comparison, because CUPS processes a job after it has been submitted.
 */
#include "printing/cups_printer.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/cp866.h"
#include "printers/open_printer.h"
#include "support/pdf_text.h"
#include "support/printer_checks.h"
#include "support/private_cups_server.h"
#include "support/temp_folder.h"

using namespace platform;
using namespace printing;
using testing_support::PrintBytes;
using testing_support::PrintReport;
using testing_support::PrivateCupsServer;
using testing_support::Reduced;

namespace {

// A results report as the printer gets it, followed by every byte value.
std::string ReportBytes() {
  // The literals are split after \x1B because a hex escape takes in every hex digit that follows:
  // "E" and "F" are such digits, and "\x1BE" would be read as a single escape.
  std::string bytes =
      "\x1B"
      "E" +
      cp866::FromUtf8("9А /Контрольная  5") +
      "\x1B"
      "F\r\n\r\n";
  bytes += cp866::FromUtf8("Иванов Иван              5") + "\r\n";
  // These values include zero, escape and form feed, so an exact match at the queue shows that
  // nothing was cut short at a zero byte or translated on the way.
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes + "\r\n\x0C\r\n";
}

const TReportInfo kClass9A{cp866::FromUtf8("9А"), 5};

// The ports of the module as this test program links them.
class TLinkedPrintingPorts final : public TPrintingPortsSource {
 public:
  const TPrintingPorts* Ports() override { return zunta_printing_ports(); }
};

}  // namespace

// A forced format wins whatever the model says, even when there is none. Under kAutomatic only
// "Local Raw Printer" gets raw bytes; an empty or null model does not count as a raw queue.
TEST(CupsQueueFormat, RawBytesOnlyForAQueueWithoutADriverUnlessForced) {
  struct {
    TCupsDocumentFormat Format;
    const char* MakeAndModel;
    bool Raw;
  } const cases[] = {
      {TCupsDocumentFormat::kAutomatic, "Local Raw Printer", true},
      {TCupsDocumentFormat::kAutomatic, "HP LaserJet 1020, hpcups 3.22.10", false},
      {TCupsDocumentFormat::kAutomatic, "Epson FX-890 Foomatic/epson", false},
      {TCupsDocumentFormat::kAutomatic, "", false},
      {TCupsDocumentFormat::kAutomatic, nullptr, false},
      {TCupsDocumentFormat::kRaw, "HP LaserJet 1020, hpcups 3.22.10", true},
      {TCupsDocumentFormat::kRaw, nullptr, true},
      {TCupsDocumentFormat::kPdf, "Local Raw Printer", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.MakeAndModel ? c.MakeAndModel : "(none)");
    EXPECT_EQ(CupsQueueTakesRawBytes(c.Format, c.MakeAndModel), c.Raw);
  }
}

TEST(CupsPrinter, WithoutAServerThereIsNoPrinter) {
  testing_support::TempFolder dir;
  // Nothing listens at this path in the new folder, so the connection fails. That has to show as a
  // status of 0x18 and as no default destination. The test needs no server and so stays outside
  // the fixture.
  TCupsPrinter printer("dotmatrix", TCupsDocumentFormat::kAutomatic, dir.PathOf("no-server.sock"));
  printer.BeginReport(kClass9A);
  EXPECT_EQ(Reduced(printer.Status()), 0x18);
  printer.EndReport(false);
  EXPECT_FALSE(CupsHasDefaultDestination(dir.PathOf("no-server.sock")));
}

// The server is created only after WhyUnavailable finds nothing in the way. A skip or a failed
// assertion in SetUp keeps GoogleTest from running the test body, so the bodies can use Server
// without a null check.
class CupsPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string why = PrivateCupsServer::WhyUnavailable();
    if (!why.empty()) GTEST_SKIP() << "Skipped: " << why;
    Server = std::make_unique<PrivateCupsServer>();
    ASSERT_TRUE(Server->Running()) << Server->Failure();
  }
  // Passing the private socket keeps the tests away from the queues of the machine they run on.
  TCupsPrinter Printer(const std::string& destination,
                       TCupsDocumentFormat format = TCupsDocumentFormat::kAutomatic) const {
    return TCupsPrinter(destination, format, Server->Socket());
  }
  std::unique_ptr<PrivateCupsServer> Server;
};

TEST_F(CupsPrinterTest, AReportArrivesByteForByteOnARawQueue) {
  ASSERT_TRUE(Server->AddRawQueue("dotmatrix")) << Server->Failure();
  TCupsPrinter printer = Printer("dotmatrix");
  PrintReport(printer, kClass9A, ReportBytes());
  ASSERT_TRUE(Server->WaitForCompletedJobs("dotmatrix", 1)) << Server->ErrorLog();
  EXPECT_EQ(Server->Received("dotmatrix"), ReportBytes());
}

TEST_F(CupsPrinterTest, WithoutANameTheDefaultDestinationPrints) {
  // The user's own default, which libcups would look for first.
  ::unsetenv("LPDEST");
  ::unsetenv("PRINTER");
  // With two queues, "dotmatrix" cannot be chosen merely for being the only one; the last check
  // shows that "other" got no job.
  ASSERT_TRUE(Server->AddRawQueue("other")) << Server->Failure();
  ASSERT_TRUE(Server->AddRawQueue("dotmatrix")) << Server->Failure();
  ASSERT_TRUE(Server->SetDefault("dotmatrix")) << Server->Failure();
  EXPECT_TRUE(CupsHasDefaultDestination(Server->Socket()));
  TCupsPrinter printer = Printer("");
  PrintReport(printer, kClass9A, "default\r\n");
  ASSERT_TRUE(Server->WaitForCompletedJobs("dotmatrix", 1)) << Server->ErrorLog();
  EXPECT_EQ(Server->Received("dotmatrix"), "default\r\n");
  EXPECT_EQ(Server->CompletedJobs("other"), 0);
}

TEST_F(CupsPrinterTest, ACancelledReportSendsNothing) {
  ASSERT_TRUE(Server->AddRawQueue("dotmatrix")) << Server->Failure();
  TCupsPrinter printer = Printer("dotmatrix");
  // The cancelled report goes first through the same printer, so bytes left over from it would
  // show up in front of "printed", and a job of its own would raise the count.
  PrintReport(printer, kClass9A, "cancelled", false);
  PrintReport(printer, kClass9A, "printed");
  ASSERT_TRUE(Server->WaitForCompletedJobs("dotmatrix", 1)) << Server->ErrorLog();
  EXPECT_EQ(Server->CompletedJobs("dotmatrix"), 1);
  EXPECT_EQ(Server->Received("dotmatrix"), "printed");
}

TEST_F(CupsPrinterTest, IsNotReadyWhenTheQueueIsMissingStoppedOrRejectingJobs) {
  ASSERT_TRUE(Server->AddRawQueue("ready")) << Server->Failure();
  ASSERT_TRUE(Server->AddRawQueue("stopped")) << Server->Failure();
  // A stopped CUPS queue still accepts jobs and holds them, while a rejecting one refuses them.
  // Both must read 0x18, just like a queue that does not exist.
  ASSERT_TRUE(Server->Stop("stopped")) << Server->Failure();
  ASSERT_TRUE(Server->AddRawQueue("rejecting")) << Server->Failure();
  ASSERT_TRUE(Server->Reject("rejecting")) << Server->Failure();
  struct {
    const char* Queue;
    int Reduced;
  } const cases[] = {{"ready", 0}, {"missing", 0x18}, {"stopped", 0x18}, {"rejecting", 0x18}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Queue);
    TCupsPrinter printer = Printer(c.Queue);
    printer.BeginReport(kClass9A);
    EXPECT_EQ(Reduced(printer.Status()), c.Reduced);
    printer.EndReport(true);
  }
  EXPECT_EQ(Server->CompletedJobs("rejecting"), 0);
}

TEST_F(CupsPrinterTest, AQueueWithADriverGetsThePdf) {
  ASSERT_TRUE(Server->AddDriverQueue("laser")) << Server->Failure();
  TCupsPrinter printer = Printer("laser");
  PrintReport(printer, kClass9A,
              "\x1B"
              "E" +
                  cp866::FromUtf8("9А /Контрольная  5") +
                  "\x1B"
                  "F\r\n\r\n" +
                  cp866::FromUtf8("Иванов Иван              5") + "\r\n\x0C\r\n");
  ASSERT_TRUE(Server->WaitForCompletedJobs("laser", 1)) << Server->ErrorLog();
  const std::string received = Server->Received("laser");
  ASSERT_EQ(received.substr(0, 5), "%PDF-");
  // Without the PDF tools the test ends here, having checked only the file's signature.
  if (!testing_support::HasPdfTools()) return;
  testing_support::TempFolder dir;
  dir.Write("job.pdf", received);
  // The escape codes must not appear as text, the blank line stays as an empty string, and the
  // closing form feed must not add a second page.
  EXPECT_EQ(testing_support::PdfText(dir.PathOf("job.pdf")),
            (std::vector<testing_support::PdfPageLines>{{"9А /Контрольная  5", "", "Иванов Иван              5"}}));
}

// Each setting is the opposite of the automatic choice: the driver queue would get a PDF and the
// raw queue the bytes. The two queues finish independently, so each needs its own wait.
TEST_F(CupsPrinterTest, TheSettingOverridesWhatTheQueueIsGiven) {
  ASSERT_TRUE(Server->AddDriverQueue("laser")) << Server->Failure();
  ASSERT_TRUE(Server->AddRawQueue("dotmatrix")) << Server->Failure();
  TCupsPrinter raw = Printer("laser", TCupsDocumentFormat::kRaw);
  PrintReport(raw, kClass9A, ReportBytes());
  TCupsPrinter pdf = Printer("dotmatrix", TCupsDocumentFormat::kPdf);
  PrintReport(pdf, kClass9A, ReportBytes());
  ASSERT_TRUE(Server->WaitForCompletedJobs("laser", 1)) << Server->ErrorLog();
  ASSERT_TRUE(Server->WaitForCompletedJobs("dotmatrix", 1)) << Server->ErrorLog();
  EXPECT_EQ(Server->Received("laser"), ReportBytes());
  EXPECT_EQ(Server->Received("dotmatrix").substr(0, 5), "%PDF-");
}

TEST_F(CupsPrinterTest, TheSettingPrintsThroughTheServerTheEnvironmentNames) {
  ASSERT_TRUE(Server->AddRawQueue("dotmatrix")) << Server->Failure();
  ::setenv("CUPS_SERVER", Server->Socket().c_str(), 1);
  cupsSetServer(nullptr);  // forget a server looked up before
  const TFixedClock clock({2026, 12, 23}, {10, 15, 0, 0});
  TLinkedPrintingPorts printing;
  const auto printer = OpenPrinter("cups:dotmatrix", clock, printing);
  // The setting "cups:dotmatrix" names no server, so the report has to be submitted while
  // CUPS_SERVER is still set.
  PrintReport(*printer, kClass9A, ReportBytes());
  ::unsetenv("CUPS_SERVER");
  // libcups remembers the server it looked up, so it is reset again after the variable is gone;
  // otherwise later calls could still go to this test's socket.
  cupsSetServer(nullptr);
  ASSERT_TRUE(Server->WaitForCompletedJobs("dotmatrix", 1)) << Server->ErrorLog();
  EXPECT_EQ(Server->Received("dotmatrix"), ReportBytes());
}

// The queue is looked at before the report; one that stops taking jobs while
// the report is gathered refuses the job at its end, which fails the report:
// nothing is printed, and what failed is said.
TEST_F(CupsPrinterTest, AJobRefusedAfterTheReadinessCheckFailsTheReport) {
  ASSERT_TRUE(Server->AddRawQueue("dotmatrix")) << Server->Failure();
  TCupsPrinter printer = Printer("dotmatrix");
  printer.BeginReport(kClass9A);
  // The queue must read ready before it is made to reject jobs, or the failure would not come from
  // the end of the report.
  ASSERT_EQ(Reduced(printer.Status()), 0);
  ASSERT_TRUE(Server->Reject("dotmatrix")) << Server->Failure();
  PrintBytes(printer, ReportBytes());
  const TReportOutcome outcome = printer.EndReport(true);
  // rfind from position 0 can match only at the start, so this checks a prefix and leaves the
  // reason after the colon open.
  EXPECT_EQ(outcome.Failure.rfind("Очередь CUPS dotmatrix не приняла задание: ", 0), 0u) << outcome.Failure;
  EXPECT_EQ(Server->CompletedJobs("dotmatrix"), 0);
  EXPECT_EQ(Server->Received("dotmatrix"), "");
  // The next report, once the queue takes jobs again, goes out as usual.
  ASSERT_TRUE(Server->Accept("dotmatrix")) << Server->Failure();
  // The same printer is used again: bytes kept from the refused report would arrive ahead of
  // "printed".
  printer.BeginReport(kClass9A);
  PrintBytes(printer, "printed");
  EXPECT_EQ(printer.EndReport(true).Failure, "");
  ASSERT_TRUE(Server->WaitForCompletedJobs("dotmatrix", 1)) << Server->ErrorLog();
  EXPECT_EQ(Server->Received("dotmatrix"), "printed");
}
