#include "printers/open_printer.h"

#include <string_view>

#include "printers/automatic_printer.h"
#include "printers/device_printer.h"
#include "printers/file_printer.h"
#include "printers/module_printer.h"
#include "printers/no_printer.h"

namespace platform {
namespace {

bool TakePrefix(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

PrinterSetting Named(PrinterSetting::Port port, std::string_view target) {
  if (target.empty()) return {PrinterSetting::Port::kNone, {}, CupsDocumentFormat::kAutomatic};
  return {port, std::string(target), CupsDocumentFormat::kAutomatic};
}

PrinterSetting Cups(std::string_view queue) {
  PrinterSetting setting{PrinterSetting::Port::kCups, {}, CupsDocumentFormat::kAutomatic};
  if (queue.ends_with("?raw")) {
    setting.format = CupsDocumentFormat::kRaw;
    queue.remove_suffix(4);
  } else if (queue.ends_with("?pdf")) {
    setting.format = CupsDocumentFormat::kPdf;
    queue.remove_suffix(4);
  }
  setting.target = std::string(queue);
  return setting;
}

}  // namespace

PrinterSetting ParsePrinterSetting(const char* setting) {
  std::string_view text = setting ? setting : "";
  if (text.empty()) return {};
  if (TakePrefix(text, "file:")) return Named(PrinterSetting::Port::kFile, text);
  if (TakePrefix(text, "pdf:")) return Named(PrinterSetting::Port::kPdf, text);
  if (TakePrefix(text, "dev:")) return Named(PrinterSetting::Port::kDevice, text);
  if (TakePrefix(text, "cups:")) return Cups(text);
  if (text.starts_with("/dev/")) return Named(PrinterSetting::Port::kDevice, text);
  return {PrinterSetting::Port::kNone, {}, CupsDocumentFormat::kAutomatic};
}

std::unique_ptr<PrinterPort> OpenPrinter(const PrinterSetting& setting, const Clock& clock,
                                         PrintingPortsSource& printing) {
  switch (setting.port) {
    case PrinterSetting::Port::kAutomatic: return std::make_unique<AutomaticPrinter>(printing);
    case PrinterSetting::Port::kNone: return std::make_unique<NoPrinter>();
    case PrinterSetting::Port::kFile: return std::make_unique<FilePrinter>(setting.target);
    case PrinterSetting::Port::kPdf:
      return std::make_unique<ModulePrinter>(
          printing, [path = setting.target, &clock](const PrintingPorts& ports) { return ports.openPdf(path, clock); });
    case PrinterSetting::Port::kCups:
      return std::make_unique<ModulePrinter>(printing, [setting](const PrintingPorts& ports) {
        return ports.openCups(setting.target, setting.format, {});
      });
    case PrinterSetting::Port::kDevice: return std::make_unique<DevicePrinter>(setting.target);
  }
  return std::make_unique<NoPrinter>();
}

std::unique_ptr<PrinterPort> OpenPrinter(const char* setting, const Clock& clock, PrintingPortsSource& printing) {
  return OpenPrinter(ParsePrinterSetting(setting), clock, printing);
}

}  // namespace platform
