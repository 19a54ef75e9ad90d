/*
 * Checks that the scripted printer plays one given state for each Status or Send call and keeps
 * only text sent while ready.
 */
#include "printers/printer.h"

#include <gtest/gtest.h>

using platform::TScriptedPrinter;
namespace printer_status = platform::printer_status;

TEST(Printer, ScriptedPrinterPlaysItsStatesAndKeepsWhatWasPrintedWhileReady) {
  TScriptedPrinter printer(
      {printer_status::kBusy, printer_status::kReady, printer_status::kPaperOut, printer_status::kReady});
  EXPECT_EQ(printer.Status(), printer_status::kBusy);
  EXPECT_EQ(printer.Send("A\r\n"), printer_status::kReady);
  // The third state falls to this call, so "B" is missing from Printed().
  EXPECT_EQ(printer.Send("B"), printer_status::kPaperOut);
  EXPECT_EQ(printer.Send("CD"), printer_status::kReady);
  EXPECT_EQ(printer.Send("E"), printer_status::kReady);  // the last state stays
  EXPECT_EQ(printer.Printed(), "A\r\nCDE");
}
