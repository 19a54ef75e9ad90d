/*
 * Checks two printers: a scripted one that plays a list of states and records characters, and one
 * that writes to a device path.
 */
#include "platform/printer.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

using platform::ScriptedPrinter;
namespace printer_status = platform::printer_status;

TEST(Printer, ScriptedPrinterPlaysItsStatesAndKeepsWhatWasPrintedWhileReady) {
  ScriptedPrinter printer({printer_status::kBusy, printer_status::kReady, printer_status::kPaperOut,
                           printer_status::kReady});
  EXPECT_EQ(printer.Status(), printer_status::kBusy);
  // Each Status or Send uses up one state. Status took kBusy, A meets kReady and is kept, B meets
  // kPaperOut and is dropped, C takes the final kReady, and D gets that same state again.
  EXPECT_EQ(printer.Send('A'), printer_status::kReady);
  EXPECT_EQ(printer.Send('B'), printer_status::kPaperOut);
  EXPECT_EQ(printer.Send('C'), printer_status::kReady);
  EXPECT_EQ(printer.Send('D'), printer_status::kReady);  // the last state stays
  EXPECT_EQ(printer.Printed(), "ACD");
}

TEST(Printer, DevicePrinterAppendsToItsDeviceAndIsOffLineWithoutOne) {
  testing_support::TempFolder dir;
  platform::DevicePrinter printer(dir / "lp0");
  EXPECT_EQ(printer.Status() & platform::printer_status::kNotBusy, platform::printer_status::kNotBusy);
  printer.Send('\x1B');
  printer.Send('E');
  EXPECT_EQ(dir.Read("lp0"), "\x1B" "E");

  // Here the parent folder is missing too, so lp0 cannot be created.
  platform::DevicePrinter missing(dir / "no-such-folder" / "lp0");
  EXPECT_EQ(missing.Status() & platform::printer_status::kIoError, platform::printer_status::kIoError);
  EXPECT_EQ(missing.Send('x') & platform::printer_status::kIoError, platform::printer_status::kIoError);
}
