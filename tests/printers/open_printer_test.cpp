#include "printers/open_printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/printer_checks.h"
#include "support/printing_sources.h"
#include "support/temp_folder.h"

using namespace platform;
using testing_support::Reduced;
using Port = PrinterSetting::Port;

TEST(PrinterSetting, NamesThePort) {
  struct {
    const char* setting;
    Port port;
    const char* target;
    CupsDocumentFormat format;
  } const cases[] = {
      {nullptr, Port::kAutomatic, "", CupsDocumentFormat::kAutomatic},
      {"", Port::kAutomatic, "", CupsDocumentFormat::kAutomatic},
      {"file:/tmp/out.prn", Port::kFile, "/tmp/out.prn", CupsDocumentFormat::kAutomatic},
      {"file:relative/out.prn", Port::kFile, "relative/out.prn", CupsDocumentFormat::kAutomatic},
      {"pdf:/home/teacher/reports/", Port::kPdf, "/home/teacher/reports/", CupsDocumentFormat::kAutomatic},
      {"pdf:report.pdf", Port::kPdf, "report.pdf", CupsDocumentFormat::kAutomatic},
      {"cups:", Port::kCups, "", CupsDocumentFormat::kAutomatic},
      {"cups:Epson_FX", Port::kCups, "Epson_FX", CupsDocumentFormat::kAutomatic},
      {"cups:Epson_FX/draft", Port::kCups, "Epson_FX/draft", CupsDocumentFormat::kAutomatic},
      {"cups:Epson_FX?raw", Port::kCups, "Epson_FX", CupsDocumentFormat::kRaw},
      {"cups:Laser?pdf", Port::kCups, "Laser", CupsDocumentFormat::kPdf},
      {"cups:?raw", Port::kCups, "", CupsDocumentFormat::kRaw},
      {"dev:/dev/usb/lp1", Port::kDevice, "/dev/usb/lp1", CupsDocumentFormat::kAutomatic},
      {"/dev/usb/lp0", Port::kDevice, "/dev/usb/lp0", CupsDocumentFormat::kAutomatic},
      {"/dev/lp0", Port::kDevice, "/dev/lp0", CupsDocumentFormat::kAutomatic},
      {"file:", Port::kNone, "", CupsDocumentFormat::kAutomatic},
      {"pdf:", Port::kNone, "", CupsDocumentFormat::kAutomatic},
      {"dev:", Port::kNone, "", CupsDocumentFormat::kAutomatic},
      {"lpt1", Port::kNone, "", CupsDocumentFormat::kAutomatic},
      {"FILE:/tmp/out.prn", Port::kNone, "", CupsDocumentFormat::kAutomatic},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "(unset)");
    const PrinterSetting setting = ParsePrinterSetting(c.setting);
    EXPECT_EQ(setting.port, c.port);
    EXPECT_EQ(setting.target, c.target);
    EXPECT_EQ(setting.format, c.format);
  }
}

TEST(OpenPrinter, OpensThePortTheSettingNames) {
  testing_support::TempFolder dir;
  testing_support::CountingPrintingPorts printing(ZUNTA_BINARY_DIR);
  const FixedClock clock({2026, 12, 23}, {10, 15, 0, 0});
  const auto file = OpenPrinter(("file:" + dir.PathOf("out.prn")).c_str(), clock, printing);
  file->BeginReport({"9A", 5});
  ASSERT_EQ(Reduced(file->Status()), 0);
  file->Send('x');
  file->EndReport(true);
  EXPECT_EQ(dir.Read("out.prn"), "x");

  const auto none = OpenPrinter("lpt1", clock, printing);
  EXPECT_EQ(Reduced(none->Status()), 0x10);
  none->Send('x');

  const auto device = OpenPrinter(("dev:" + dir.PathOf("missing")).c_str(), clock, printing);
  EXPECT_EQ(Reduced(device->Status()), 0x18);
  EXPECT_FALSE(dir.Has("missing"));

  const auto pdf = OpenPrinter(("pdf:" + dir.PathOf("reports") + "/").c_str(), clock, printing);
  EXPECT_EQ(Reduced(pdf->Status()), 0x18);  // no such folder yet
  std::filesystem::create_directory(dir / "reports");
  testing_support::PrintReport(*pdf, {"9A", 5}, "x\r\n");
  EXPECT_TRUE(dir.Has("reports/9A_контрольная_05_2026-12-23.pdf"));
  EXPECT_EQ(printing.Complaints(), "");
}

// The printing module is loaded when a report first needs it, never when
// the port is opened: at start-up the program loads none of its libraries.
TEST(OpenPrinter, AsksForThePrintingModuleOnlyWhenAReportNeedsIt) {
  testing_support::TempFolder dir;
  const FixedClock clock({2026, 12, 23}, {10, 15, 0, 0});
  struct {
    std::string setting;
    bool needsTheModule;
  } const cases[] = {
      {"file:" + dir.PathOf("out.prn"), false},
      {"dev:" + dir.PathOf("missing"), false},
      {"lpt1", false},
      {"pdf:" + dir.PathOf("out.pdf"), true},
      {"cups:dotmatrix", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    testing_support::CountingPrintingPorts printing;
    const auto printer = OpenPrinter(c.setting.c_str(), clock, printing);
    EXPECT_EQ(printing.Asked(), 0);
    printer->BeginReport({"9A", 5});
    printer->Status();
    printer->Status();
    printer->EndReport(false);
    EXPECT_EQ(printing.Asked() > 0, c.needsTheModule) << printing.Asked();
  }
}

// Without the module, a PDF file or a CUPS queue is a printer that is not
// ready: a report asks the teacher to prepare it, and nothing is written.
TEST(OpenPrinter, WithoutThePrintingModulePdfAndCupsAreNotReady) {
  testing_support::TempFolder dir;
  const FixedClock clock({2026, 12, 23}, {10, 15, 0, 0});
  for (const std::string& setting : {"pdf:" + dir.PathOf("out.pdf"), std::string("cups:dotmatrix")}) {
    SCOPED_TRACE(setting);
    testing_support::CountingPrintingPorts printing;
    const auto printer = OpenPrinter(setting.c_str(), clock, printing);
    printer->BeginReport({"9A", 5});
    EXPECT_EQ(Reduced(printer->Status()), 0x18);
    EXPECT_EQ(Reduced(printer->Send('x')), 0x18);
    printer->EndReport(true);
  }
  EXPECT_FALSE(dir.Has("out.pdf"));
}
