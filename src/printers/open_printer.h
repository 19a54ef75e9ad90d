// The printer port named by a setting (the ZUNTA_PRINTER environment
// variable):
//   file:PATH       raw bytes appended to a file or named pipe
//   pdf:PATH        a PDF document per report: the file PATH, or new files in
//                   the folder PATH
//   cups:NAME       a CUPS queue; cups: alone for the default destination;
//                   ?raw or ?pdf at the end overrides what the queue is given
//   dev:PATH        a printer device node; /dev/... may be named alone
//   (unset, empty)  the CUPS default destination, else the first printer
//                   device node, else none
// Any other setting names no printer.
#pragma once

#include <memory>
#include <string>

#include "platform/clock.h"
#include "printers/printer.h"
#include "printers/printer_target_guard.h"
#include "printers/printing_module.h"
#include "printers/printing_ports.h"

namespace platform {

struct TPrinterSetting {
  enum class TPort { kAutomatic, kNone, kFile, kPdf, kCups, kDevice };
  TPort Port = TPort::kAutomatic;
  std::string Target;  // the path, or the queue name (empty: the default destination)
  TCupsDocumentFormat Format = TCupsDocumentFormat::kAutomatic;
};

TPrinterSetting ParsePrinterSetting(const char* setting);

// Opens nothing yet: every port looks for its printer when asked for the
// status. The PDF and CUPS ports (and the automatic one, for CUPS) take the
// printing module from `printing` then. A file, PDF or device target that is
// one of the data folder's files `guard` names is refused
// (guarded_printer.h); a guard without a folder guards nothing.
std::unique_ptr<TPrinterPort> OpenPrinter(const TPrinterSetting& setting, const TClock& clock,
                                          TPrintingPortsSource& printing, const TPrinterTargetGuard& guard = {});
std::unique_ptr<TPrinterPort> OpenPrinter(const char* setting, const TClock& clock, TPrintingPortsSource& printing,
                                          const TPrinterTargetGuard& guard = {});

}  // namespace platform
