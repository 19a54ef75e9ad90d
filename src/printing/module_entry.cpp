// The one function the printing module exports: the table of its ports.
#include <memory>

#include "printers/printing_ports.h"
#include "printing/cups_printer.h"
#include "printing/pdf_printer.h"
#include "version.h"

namespace {

// The printer made here keeps the clock by reference, so the caller's clock must outlive it.
std::unique_ptr<platform::TPrinterPort> OpenPdf(const std::filesystem::path& path, const platform::TClock& clock) {
  return std::make_unique<printing::TPdfPrinter>(path, clock);
}

std::unique_ptr<platform::TPrinterPort> OpenCups(const std::string& destination, platform::TCupsDocumentFormat format,
                                                 const std::string& server) {
  return std::make_unique<printing::TCupsPrinter>(destination, format, server);
}

// The values are positional: they must stay in the order in which TPrintingPorts declares its
// fields. Being constexpr at namespace scope, the table needs no set-up code before it is read.
constexpr platform::TPrintingPorts kPorts{
    platform::kPrintingPortsInterface,   sizeof(platform::TPrintingPorts), ZUNTA_VERSION, OpenPdf, OpenCups,
    printing::CupsHasDefaultDestination,
};

}  // namespace

// NOLINTNEXTLINE(readability-identifier-naming): the exported C name
extern "C" __attribute__((visibility("default"))) const platform::TPrintingPorts* zunta_printing_ports() {
  // The table has static storage; the caller must not free it.
  return &kPorts;
}
