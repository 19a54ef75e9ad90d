// A small program for the tests of the printing module: it prints one report
// to the printer ZUNTA_PRINTER names, opened as zunta opens it, with the
// printing module found from this program's own folder. It links none of the
// module's code, so a report to a PDF file or a CUPS queue goes out only
// through the module.
//
//   printer_probe REPORT-BYTES
//
// The bytes go as one line, as a report sends its lines: after a status
// read, and pushed out with the status read again, as at a report's end.
// Writes "printed" once every byte went out and the end of the report went
// well, "not ready XX" (the reduced status in hex) when either status read
// finds the printer not ready, or "failed: WHY" when the report failed at its end;
// why the module cannot be used goes to standard error, as zunta writes it.
// Exit codes: 0 printed, 1 not ready or failed, 2 bad command line.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/clock.h"
#include "printers/open_printer.h"
#include "printers/printing_module.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: printer_probe REPORT-BYTES\n");
    return 2;
  }
  const platform::TSystemClock clock;
  platform::TPrintingModule printing(platform::PrintingModulePlaces(platform::RunningProgram()),
                                     [](const std::string& why) { std::fprintf(stderr, "%s\n", why.c_str()); });
  const auto printer = platform::OpenPrinter(std::getenv("ZUNTA_PRINTER"), clock, printing);
  printer->BeginReport({"9A", 5});
  for (const bool sending : {true, false}) {
    const int reduced = (printer->Status() & 0xB8) ^ 0x90;
    if (reduced != 0) {
      std::printf("not ready %02X\n", static_cast<unsigned>(reduced));
      (void)printer->EndReport(false);
      return 1;
    }
    if (sending) {
      printer->Send(argv[1]);
      printer->Push();
    }
  }
  if (const platform::TReportOutcome outcome = printer->EndReport(true); outcome.Failed()) {
    std::printf("failed: %s\n", outcome.Failure.c_str());
    return 1;
  }
  std::printf("printed\n");
  return 0;
}
