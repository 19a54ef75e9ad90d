// The printer ports that need cairo or libcups (PDF documents, CUPS queues)
// live in a module of their own, zunta-printing.so, which the program loads
// only when a report first goes to one of them: starting the program does
// not pay for loading those libraries. This is what the module gives: one
// table of factories, returned by its one exported function.
//
// Program and module are built together from one tree. The table names the
// interface and the program version it was built for, and the program takes
// no other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "printers/printer.h"

namespace platform {

// What a CUPS queue is given: decided by the queue, or forced either way.
enum class TCupsDocumentFormat { kAutomatic, kRaw, kPdf };

// Changed whenever the table or a type it passes changes (2: the end of a
// report tells its outcome; 3: a report tells what it says, and a PDF
// where it went; 4: a port is sent a line at a time and pushed at the end).
inline constexpr std::uint32_t kPrintingPortsInterface = 4;

struct TPrintingPorts {
  std::uint32_t Interface;     // kPrintingPortsInterface of the module's build
  std::size_t Size;            // sizeof(PrintingPorts) there
  const char* ProgramVersion;  // ZUNTA_VERSION there
  // A PDF document per report: the file `path`, or new files in the folder `path`.
  std::unique_ptr<TPrinterPort> (*OpenPdf)(const std::filesystem::path& path, const TClock& clock);
  // A job per report to a CUPS queue ("NAME", "NAME/INSTANCE", or empty for
  // the default destination) of `server` (empty: the user's usual one).
  std::unique_ptr<TPrinterPort> (*OpenCups)(const std::string& destination, TCupsDocumentFormat format,
                                            const std::string& server);
  bool (*CupsHasDefaultDestination)(const std::string& server);
};

// The name of the module's exported function, and the symbol version it is
// exported with (src/printing/module_exports.map): changed with the interface.
inline constexpr char kPrintingPortsEntry[] = "zunta_printing_ports";
inline constexpr char kPrintingPortsEntryVersion[] = "ZUNTA_PRINTING_4";

}  // namespace platform

// The module's one exported function: its table, the same on every call.
// NOLINTNEXTLINE(readability-identifier-naming): the exported C name
extern "C" const platform::TPrintingPorts* zunta_printing_ports();
