/*
 * Checks how a setting string is split into a port, a target and a CUPS format, and that
 * OpenPrinter returns a port that behaves accordingly. The parser is tested by a table, the opened
 * ports by their reduced status, where 0 means ready, and by what reaches the disk.
 */
#include "platform/open_printer.h"

#include <gtest/gtest.h>

#include "support/printer_checks.h"
#include "support/temp_folder.h"

using namespace platform;
using testing_support::Reduced;
using Port = PrinterSetting::Port;

TEST(PrinterSetting, NamesThePort) {
  // Prefixes count in lower case only, so FILE: names no port. An empty target is refused for
  // file:, pdf: and dev:, but cups: may stand alone. An ending such as ?raw is cut from the queue
  // name and becomes the format, while /draft stays part of the name.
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
  const FixedClock clock({2026, 12, 23}, {10, 15, 0, 0});
  const auto file = OpenPrinter(("file:" + dir.PathOf("out.prn")).c_str(), clock);
  file->BeginReport({"9A", 5});
  ASSERT_EQ(Reduced(file->Status()), 0);
  file->Send('x');
  file->EndReport(true);
  EXPECT_EQ(dir.Read("out.prn"), "x");

  const auto none = OpenPrinter("lpt1", clock);
  // 0x10 is the "not selected" state alone; the missing device below gives 0x18, which adds the
  // I/O error.
  EXPECT_EQ(Reduced(none->Status()), 0x10);
  // Sending without a port must simply return.
  none->Send('x');

  const auto device = OpenPrinter(("dev:" + dir.PathOf("missing")).c_str(), clock);
  EXPECT_EQ(Reduced(device->Status()), 0x18);
  // Asking for the status must not create a plain file where the device should be.
  EXPECT_FALSE(dir.Has("missing"));

  const auto pdf = OpenPrinter(("pdf:" + dir.PathOf("reports") + "/").c_str(), clock);
  EXPECT_EQ(Reduced(pdf->Status()), 0x18);  // no such folder yet
}
