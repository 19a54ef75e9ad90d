// The one function the printing module exports: the table of its ports.
#include <memory>

#include "printers/printing_ports.h"
#include "printing/cups_printer.h"
#include "printing/pdf_printer.h"
#include "version.h"

namespace {

std::unique_ptr<platform::PrinterPort> OpenPdf(const std::filesystem::path& path, const platform::Clock& clock) {
  return std::make_unique<printing::PdfPrinter>(path, clock);
}

std::unique_ptr<platform::PrinterPort> OpenCups(const std::string& destination, platform::CupsDocumentFormat format,
                                                const std::string& server) {
  return std::make_unique<printing::CupsPrinter>(destination, format, server);
}

constexpr platform::PrintingPorts kPorts{
    platform::kPrintingPortsInterface,   sizeof(platform::PrintingPorts), ZUNTA_VERSION, OpenPdf, OpenCups,
    printing::CupsHasDefaultDestination,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const platform::PrintingPorts* zunta_printing_ports() {
  return &kPorts;
}
