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
using testing_support::PrintReport;
using testing_support::PrivateCupsServer;
using testing_support::Reduced;

namespace {

// A results report as the printer gets it, followed by every byte value.
std::string ReportBytes() {
  std::string bytes =
      "\x1B"
      "E" +
      cp866::FromUtf8("9А /Контрольная  5") +
      "\x1B"
      "F\r\n\r\n";
  bytes += cp866::FromUtf8("Иванов Иван              5") + "\r\n";
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes + "\r\n\x0C\r\n";
}

const ReportInfo kClass9A{cp866::FromUtf8("9А"), 5};

// The ports of the module as this test program links them.
class LinkedPrintingPorts final : public PrintingPortsSource {
 public:
  const PrintingPorts* Ports() override { return zunta_printing_ports(); }
};

}  // namespace

TEST(CupsQueueFormat, RawBytesOnlyForAQueueWithoutADriverUnlessForced) {
  struct {
    CupsDocumentFormat format;
    const char* makeAndModel;
    bool raw;
  } const cases[] = {
      {CupsDocumentFormat::kAutomatic, "Local Raw Printer", true},
      {CupsDocumentFormat::kAutomatic, "HP LaserJet 1020, hpcups 3.22.10", false},
      {CupsDocumentFormat::kAutomatic, "Epson FX-890 Foomatic/epson", false},
      {CupsDocumentFormat::kAutomatic, "", false},
      {CupsDocumentFormat::kAutomatic, nullptr, false},
      {CupsDocumentFormat::kRaw, "HP LaserJet 1020, hpcups 3.22.10", true},
      {CupsDocumentFormat::kRaw, nullptr, true},
      {CupsDocumentFormat::kPdf, "Local Raw Printer", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.makeAndModel ? c.makeAndModel : "(none)");
    EXPECT_EQ(CupsQueueTakesRawBytes(c.format, c.makeAndModel), c.raw);
  }
}

TEST(CupsPrinter, WithoutAServerThereIsNoPrinter) {
  testing_support::TempFolder dir;
  CupsPrinter printer("dotmatrix", CupsDocumentFormat::kAutomatic, dir.PathOf("no-server.sock"));
  printer.BeginReport(kClass9A);
  EXPECT_EQ(Reduced(printer.Status()), 0x18);
  printer.EndReport(false);
  EXPECT_FALSE(CupsHasDefaultDestination(dir.PathOf("no-server.sock")));
}

class CupsPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string why = PrivateCupsServer::WhyUnavailable();
    if (!why.empty()) GTEST_SKIP() << "Skipped: " << why;
    server_ = std::make_unique<PrivateCupsServer>();
    ASSERT_TRUE(server_->Running()) << server_->Failure();
  }
  CupsPrinter Printer(const std::string& destination,
                      CupsDocumentFormat format = CupsDocumentFormat::kAutomatic) const {
    return CupsPrinter(destination, format, server_->Socket());
  }
  std::unique_ptr<PrivateCupsServer> server_;
};

TEST_F(CupsPrinterTest, AReportArrivesByteForByteOnARawQueue) {
  ASSERT_TRUE(server_->AddRawQueue("dotmatrix")) << server_->Failure();
  CupsPrinter printer = Printer("dotmatrix");
  PrintReport(printer, kClass9A, ReportBytes());
  ASSERT_TRUE(server_->WaitForCompletedJobs("dotmatrix", 1)) << server_->ErrorLog();
  EXPECT_EQ(server_->Received("dotmatrix"), ReportBytes());
}

TEST_F(CupsPrinterTest, WithoutANameTheDefaultDestinationPrints) {
  // The user's own default, which libcups would look for first.
  ::unsetenv("LPDEST");
  ::unsetenv("PRINTER");
  ASSERT_TRUE(server_->AddRawQueue("other")) << server_->Failure();
  ASSERT_TRUE(server_->AddRawQueue("dotmatrix")) << server_->Failure();
  ASSERT_TRUE(server_->SetDefault("dotmatrix")) << server_->Failure();
  EXPECT_TRUE(CupsHasDefaultDestination(server_->Socket()));
  CupsPrinter printer = Printer("");
  PrintReport(printer, kClass9A, "default\r\n");
  ASSERT_TRUE(server_->WaitForCompletedJobs("dotmatrix", 1)) << server_->ErrorLog();
  EXPECT_EQ(server_->Received("dotmatrix"), "default\r\n");
  EXPECT_EQ(server_->CompletedJobs("other"), 0);
}

TEST_F(CupsPrinterTest, ACancelledReportSendsNothing) {
  ASSERT_TRUE(server_->AddRawQueue("dotmatrix")) << server_->Failure();
  CupsPrinter printer = Printer("dotmatrix");
  PrintReport(printer, kClass9A, "cancelled", false);
  PrintReport(printer, kClass9A, "printed");
  ASSERT_TRUE(server_->WaitForCompletedJobs("dotmatrix", 1)) << server_->ErrorLog();
  EXPECT_EQ(server_->CompletedJobs("dotmatrix"), 1);
  EXPECT_EQ(server_->Received("dotmatrix"), "printed");
}

TEST_F(CupsPrinterTest, IsNotReadyWhenTheQueueIsMissingStoppedOrRejectingJobs) {
  ASSERT_TRUE(server_->AddRawQueue("ready")) << server_->Failure();
  ASSERT_TRUE(server_->AddRawQueue("stopped")) << server_->Failure();
  ASSERT_TRUE(server_->Stop("stopped")) << server_->Failure();
  ASSERT_TRUE(server_->AddRawQueue("rejecting")) << server_->Failure();
  ASSERT_TRUE(server_->Reject("rejecting")) << server_->Failure();
  struct {
    const char* queue;
    int reduced;
  } const cases[] = {{"ready", 0}, {"missing", 0x18}, {"stopped", 0x18}, {"rejecting", 0x18}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.queue);
    CupsPrinter printer = Printer(c.queue);
    printer.BeginReport(kClass9A);
    EXPECT_EQ(Reduced(printer.Status()), c.reduced);
    printer.EndReport(true);
  }
  EXPECT_EQ(server_->CompletedJobs("rejecting"), 0);
}

TEST_F(CupsPrinterTest, AQueueWithADriverGetsThePdf) {
  ASSERT_TRUE(server_->AddDriverQueue("laser")) << server_->Failure();
  CupsPrinter printer = Printer("laser");
  PrintReport(printer, kClass9A,
              "\x1B"
              "E" +
                  cp866::FromUtf8("9А /Контрольная  5") +
                  "\x1B"
                  "F\r\n\r\n" +
                  cp866::FromUtf8("Иванов Иван              5") + "\r\n\x0C\r\n");
  ASSERT_TRUE(server_->WaitForCompletedJobs("laser", 1)) << server_->ErrorLog();
  const std::string received = server_->Received("laser");
  ASSERT_EQ(received.substr(0, 5), "%PDF-");
  if (!testing_support::HasPdfTools()) return;
  testing_support::TempFolder dir;
  dir.Write("job.pdf", received);
  EXPECT_EQ(testing_support::PdfText(dir.PathOf("job.pdf")),
            (std::vector<testing_support::PdfPageLines>{{"9А /Контрольная  5", "", "Иванов Иван              5"}}));
}

TEST_F(CupsPrinterTest, TheSettingOverridesWhatTheQueueIsGiven) {
  ASSERT_TRUE(server_->AddDriverQueue("laser")) << server_->Failure();
  ASSERT_TRUE(server_->AddRawQueue("dotmatrix")) << server_->Failure();
  CupsPrinter raw = Printer("laser", CupsDocumentFormat::kRaw);
  PrintReport(raw, kClass9A, ReportBytes());
  CupsPrinter pdf = Printer("dotmatrix", CupsDocumentFormat::kPdf);
  PrintReport(pdf, kClass9A, ReportBytes());
  ASSERT_TRUE(server_->WaitForCompletedJobs("laser", 1)) << server_->ErrorLog();
  ASSERT_TRUE(server_->WaitForCompletedJobs("dotmatrix", 1)) << server_->ErrorLog();
  EXPECT_EQ(server_->Received("laser"), ReportBytes());
  EXPECT_EQ(server_->Received("dotmatrix").substr(0, 5), "%PDF-");
}

TEST_F(CupsPrinterTest, TheSettingPrintsThroughTheServerTheEnvironmentNames) {
  ASSERT_TRUE(server_->AddRawQueue("dotmatrix")) << server_->Failure();
  ::setenv("CUPS_SERVER", server_->Socket().c_str(), 1);
  cupsSetServer(nullptr);  // forget a server looked up before
  const FixedClock clock({2026, 12, 23}, {10, 15, 0, 0});
  LinkedPrintingPorts printing;
  const auto printer = OpenPrinter("cups:dotmatrix", clock, printing);
  PrintReport(*printer, kClass9A, ReportBytes());
  ::unsetenv("CUPS_SERVER");
  cupsSetServer(nullptr);
  ASSERT_TRUE(server_->WaitForCompletedJobs("dotmatrix", 1)) << server_->ErrorLog();
  EXPECT_EQ(server_->Received("dotmatrix"), ReportBytes());
}
