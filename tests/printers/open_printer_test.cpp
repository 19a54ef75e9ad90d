/*
 * Checks how a printer setting becomes a port and what that port then reports. The first test only
 * parses settings; the others hand a setting to OpenPrinter with a fixed clock and a counting
 * source of printing ports, then read the reduced status and look for files in a temporary folder.
 * The count tells the ports that need the printing module from those that do not, and a source
 * built without a folder has no module to give.
 */
#include "printers/open_printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/printer_checks.h"
#include "support/printing_sources.h"
#include "support/temp_folder.h"

using namespace platform;
using testing_support::Reduced;
using TPort = TPrinterSetting::TPort;

// The prefix is matched with its case, so "FILE:" names no port, while a path under /dev/ needs no
// prefix. An empty target turns file:, pdf: and dev: into kNone but leaves cups: valid. Only a
// "?raw" or "?pdf" ending sets the format: "cups:Epson_FX?raw" gives the target "Epson_FX" and
// kRaw, whereas "/draft" stays part of the target.
TEST(PrinterSetting, NamesThePort) {
  struct {
    const char* Setting;
    TPort Port;
    const char* Target;
    TCupsDocumentFormat Format;
  } const cases[] = {
      {nullptr, TPort::kAutomatic, "", TCupsDocumentFormat::kAutomatic},
      {"", TPort::kAutomatic, "", TCupsDocumentFormat::kAutomatic},
      {"file:/tmp/out.prn", TPort::kFile, "/tmp/out.prn", TCupsDocumentFormat::kAutomatic},
      {"file:relative/out.prn", TPort::kFile, "relative/out.prn", TCupsDocumentFormat::kAutomatic},
      {"pdf:/home/teacher/reports/", TPort::kPdf, "/home/teacher/reports/", TCupsDocumentFormat::kAutomatic},
      {"pdf:report.pdf", TPort::kPdf, "report.pdf", TCupsDocumentFormat::kAutomatic},
      {"cups:", TPort::kCups, "", TCupsDocumentFormat::kAutomatic},
      {"cups:Epson_FX", TPort::kCups, "Epson_FX", TCupsDocumentFormat::kAutomatic},
      {"cups:Epson_FX/draft", TPort::kCups, "Epson_FX/draft", TCupsDocumentFormat::kAutomatic},
      {"cups:Epson_FX?raw", TPort::kCups, "Epson_FX", TCupsDocumentFormat::kRaw},
      {"cups:Laser?pdf", TPort::kCups, "Laser", TCupsDocumentFormat::kPdf},
      {"cups:?raw", TPort::kCups, "", TCupsDocumentFormat::kRaw},
      {"dev:/dev/usb/lp1", TPort::kDevice, "/dev/usb/lp1", TCupsDocumentFormat::kAutomatic},
      {"/dev/usb/lp0", TPort::kDevice, "/dev/usb/lp0", TCupsDocumentFormat::kAutomatic},
      {"/dev/lp0", TPort::kDevice, "/dev/lp0", TCupsDocumentFormat::kAutomatic},
      {"file:", TPort::kNone, "", TCupsDocumentFormat::kAutomatic},
      {"pdf:", TPort::kNone, "", TCupsDocumentFormat::kAutomatic},
      {"dev:", TPort::kNone, "", TCupsDocumentFormat::kAutomatic},
      {"lpt1", TPort::kNone, "", TCupsDocumentFormat::kAutomatic},
      {"FILE:/tmp/out.prn", TPort::kNone, "", TCupsDocumentFormat::kAutomatic},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Setting ? c.Setting : "(unset)");
    const TPrinterSetting setting = ParsePrinterSetting(c.Setting);
    EXPECT_EQ(setting.Port, c.Port);
    EXPECT_EQ(setting.Target, c.Target);
    EXPECT_EQ(setting.Format, c.Format);
  }
}

TEST(OpenPrinter, OpensThePortTheSettingNames) {
  testing_support::TempFolder dir;
  testing_support::CountingPrintingPorts printing(ZUNTA_BINARY_DIR);
  // This date ends up in the name of the PDF written below.
  const TFixedClock clock({2026, 12, 23}, {10, 15, 0, 0});
  const auto file = OpenPrinter(("file:" + dir.PathOf("out.prn")).c_str(), clock, printing);
  file->BeginReport({"9A", 5});
  ASSERT_EQ(Reduced(file->Status()), 0);
  file->Send("x");
  file->EndReport(true);
  EXPECT_EQ(dir.Read("out.prn"), "x");

  // A setting that names no port still gives a printer that can be called: it reads 0x10, not the
  // 0x18 of a port that is not ready, and takes a Send.
  const auto none = OpenPrinter("lpt1", clock, printing);
  EXPECT_EQ(Reduced(none->Status()), 0x10);
  none->Send("x");

  // Neither opening a missing device nor asking for its status may create a file at its path.
  const auto device = OpenPrinter(("dev:" + dir.PathOf("missing")).c_str(), clock, printing);
  EXPECT_EQ(Reduced(device->Status()), 0x18);
  EXPECT_FALSE(dir.Has("missing"));

  // The same printer goes from 0x18 to printing once the folder exists, so readiness must not be
  // settled when the port is opened. In a folder the file name comes from the report and the
  // clock: class 9A, test 5 and 23 December 2026 give the name checked below.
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
  const TFixedClock clock({2026, 12, 23}, {10, 15, 0, 0});
  struct {
    std::string Setting;
    bool NeedsTheModule;
  } const cases[] = {
      {"file:" + dir.PathOf("out.prn"), false},
      {"dev:" + dir.PathOf("missing"), false},
      {"lpt1", false},
      {"pdf:" + dir.PathOf("out.pdf"), true},
      {"cups:dotmatrix", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Setting);
    // A new source for each case starts the count at zero, so one setting's requests cannot hide
    // another's.
    testing_support::CountingPrintingPorts printing;
    const auto printer = OpenPrinter(c.Setting.c_str(), clock, printing);
    EXPECT_EQ(printing.Asked(), 0);
    printer->BeginReport({"9A", 5});
    printer->Status();
    printer->Status();
    printer->EndReport(false);
    EXPECT_EQ(printing.Asked() > 0, c.NeedsTheModule) << printing.Asked();
  }
}

// Without the module, a PDF file or a CUPS queue is a printer that is not
// ready: a report asks the teacher to prepare it, and nothing is written.
TEST(OpenPrinter, WithoutThePrintingModulePdfAndCupsAreNotReady) {
  testing_support::TempFolder dir;
  const TFixedClock clock({2026, 12, 23}, {10, 15, 0, 0});
  // A braced list in a range-for needs elements of one type, hence the explicit std::string around
  // the second literal.
  for (const std::string& setting : {"pdf:" + dir.PathOf("out.pdf"), std::string("cups:dotmatrix")}) {
    SCOPED_TRACE(setting);
    testing_support::CountingPrintingPorts printing;
    const auto printer = OpenPrinter(setting.c_str(), clock, printing);
    printer->BeginReport({"9A", 5});
    EXPECT_EQ(Reduced(printer->Status()), 0x18);
    EXPECT_EQ(Reduced(printer->Send("x")), 0x18);
    // Even a report ended as completed must leave no file behind, which the check after the loop
    // confirms.
    printer->EndReport(true);
  }
  EXPECT_FALSE(dir.Has("out.pdf"));
}
