/*
 * Checks which printer the automatic port settles on: the CUPS default destination, else the first
 * device node in the given list that exists, else none. The tests pass their own server socket and
 * node list, so the machine's own printers should play no part. A search runs when a report begins
 * or when the status is asked with nothing chosen yet, and Chosen then names the result.
 */
#include "printers/automatic_printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "support/printer_checks.h"
#include "support/printing_sources.h"
#include "support/private_cups_server.h"
#include "support/temp_folder.h"

using namespace platform;
using testing_support::PrivateCupsServer;
using testing_support::Reduced;

TEST(AutomaticPrinter, WithNothingFoundThereIsNoPrinterAndTheTeacherIsAskedOnTheFirstCharacter) {
  testing_support::TempFolder dir;
  testing_support::CountingPrintingPorts printing(ZUNTA_BINARY_DIR);
  // Nothing listens at the socket path and neither node exists, so both steps of the search come
  // up empty.
  TAutomaticPrinter printer(printing, {dir.PathOf("no-server.sock"), {dir / "usb-lp0", dir / "lp0"}});
  printer.BeginReport({"9A", 5});
  EXPECT_EQ(Reduced(printer.Status()), 0x10);  // not selected
  EXPECT_EQ(printer.Chosen(), "");
  printer.EndReport(false);
}

TEST(AutomaticPrinter, WithoutCupsTheFirstDeviceNodeThatExists) {
  testing_support::TempFolder dir;
  dir.Write("plain-file", "");  // not a device node: passed over
  testing_support::CountingPrintingPorts printing(ZUNTA_BINARY_DIR);
  // The first two entries are passed over and /dev/null is taken; /dev/zero behind it shows that
  // the search stops at the first match.
  TAutomaticPrinter printer(
      printing, {dir.PathOf("no-server.sock"), {dir / "usb-lp0", dir / "plain-file", "/dev/null", "/dev/zero"}});
  printer.BeginReport({"9A", 5});
  EXPECT_EQ(Reduced(printer.Status()), 0);
  EXPECT_EQ(printer.Chosen(), "/dev/null");
  printer.EndReport(true);
}

TEST(AutomaticPrinter, APrinterPluggedInWhileTheTeacherIsAskedIsFoundOnOk) {
  testing_support::TempFolder dir;
  testing_support::CountingPrintingPorts printing(ZUNTA_BINARY_DIR);
  TAutomaticPrinter printer(printing, {dir.PathOf("no-server.sock"), {dir / "lp0"}});
  printer.BeginReport({"9A", 5});
  ASSERT_EQ(Reduced(printer.Status()), 0x10);
  // Character device 1:3 is the null device on Linux, so the new node accepts writes without a
  // printer. Making it needs privileges, hence the skip.
  if (::mknod(dir.PathOf("lp0").c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0)
    GTEST_SKIP() << "Skipped: device nodes cannot be made here";
  EXPECT_EQ(Reduced(printer.Status()), 0);
  EXPECT_EQ(printer.Chosen(), dir.PathOf("lp0"));
  printer.EndReport(true);
}

TEST(AutomaticPrinter, TheCupsDefaultDestinationComesFirst) {
  const std::string why = PrivateCupsServer::WhyUnavailable();
  if (!why.empty()) GTEST_SKIP() << "Skipped: " << why;
  PrivateCupsServer server;
  // The user's own default, which libcups would look for first.
  ::unsetenv("LPDEST");
  ::unsetenv("PRINTER");
  ASSERT_TRUE(server.Running()) << server.Failure();
  ASSERT_TRUE(server.AddRawQueue("dotmatrix")) << server.Failure();
  testing_support::CountingPrintingPorts printing(ZUNTA_BINARY_DIR);
  TAutomaticPrinter printer(printing, {server.Socket(), {"/dev/null"}});
  // Asking for the status is enough to start a search, even before a report begins.
  ASSERT_EQ(Reduced(printer.Status()), 0);
  EXPECT_EQ(printer.Chosen(), "/dev/null");  // a queue that is not the default one is not taken

  ASSERT_TRUE(server.SetDefault("dotmatrix")) << server.Failure();
  // A new report searches again, so the default set just now displaces /dev/null.
  printer.BeginReport({"9A", 5});
  EXPECT_EQ(printer.Chosen(), "cups");
  for (const std::string_view line : {"\x1B"
                                      "E9A\x1B"
                                      "F\r\n",
                                      "\x0C\r\n"}) {
    ASSERT_EQ(Reduced(printer.Status()), 0);
    printer.Send(line);
  }
  printer.EndReport(true);
  // CUPS works through its queue on its own time, so the received bytes are compared only once the
  // job has completed.
  ASSERT_TRUE(server.WaitForCompletedJobs("dotmatrix", 1)) << server.ErrorLog();
  // Both pieces arrive joined in one job, with escape codes and form feed unchanged.
  EXPECT_EQ(server.Received("dotmatrix"),
            "\x1B"
            "E9A\x1B"
            "F\r\n\x0C\r\n");
}

// The module is loaded when a report looks for CUPS, not when the port is
// made; without it the device nodes are still found.
TEST(AutomaticPrinter, LooksForCupsThroughThePrintingModuleOnlyWhenAReportBegins) {
  testing_support::TempFolder dir;
  testing_support::CountingPrintingPorts printing;
  TAutomaticPrinter printer(printing, {dir.PathOf("no-server.sock"), {dir / "usb-lp0", "/dev/null"}});
  EXPECT_EQ(printing.Asked(), 0);
  printer.BeginReport({"9A", 5});
  EXPECT_GT(printing.Asked(), 0);
  EXPECT_EQ(Reduced(printer.Status()), 0);
  EXPECT_EQ(printer.Chosen(), "/dev/null");
  printer.EndReport(true);
}
