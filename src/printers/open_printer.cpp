/*
 * Turns a setting into a port in two steps: the text is parsed into a kind, a target and a format,
 * then the port of that kind is made. A port whose target is a path is wrapped in a guard if the
 * guard can tell data files. PDF and CUPS ports start as a stored call that runs once the printing
 * module is there.
 */
#include "printers/open_printer.h"

#include <string_view>

#include "printers/automatic_printer.h"
#include "printers/device_printer.h"
#include "printers/file_printer.h"
#include "printers/guarded_printer.h"
#include "printers/module_printer.h"
#include "printers/no_printer.h"

namespace platform {
namespace {

// The text is cut only on a match, so a failed try leaves it whole for the next prefix.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

TPrinterSetting Named(TPrinterSetting::TPort port, std::string_view target) {
  // "file:" with no path names no printer; it does not fall back to the automatic choice.
  if (target.empty()) return {TPrinterSetting::TPort::kNone, {}, TCupsDocumentFormat::kAutomatic};
  return {port, std::string(target), TCupsDocumentFormat::kAutomatic};
}

TPrinterSetting Cups(std::string_view queue) {
  TPrinterSetting setting{TPrinterSetting::TPort::kCups, {}, TCupsDocumentFormat::kAutomatic};
  // One ending at most is taken off: "office?raw" gives queue "office" sent raw, and "?pdf" alone
  // leaves an empty name, the default destination. Any other ending stays part of the name.
  if (queue.ends_with("?raw")) {
    setting.Format = TCupsDocumentFormat::kRaw;
    queue.remove_suffix(4);
  } else if (queue.ends_with("?pdf")) {
    setting.Format = TCupsDocumentFormat::kPdf;
    queue.remove_suffix(4);
  }
  setting.Target = std::string(queue);
  return setting;
}

std::unique_ptr<TPrinterPort> OpenPort(const TPrinterSetting& setting, const TClock& clock,
                                       TPrintingPortsSource& printing) {
  switch (setting.Port) {
    case TPrinterSetting::TPort::kAutomatic: return std::make_unique<TAutomaticPrinter>(printing);
    case TPrinterSetting::TPort::kNone: return std::make_unique<TNoPrinter>();
    case TPrinterSetting::TPort::kFile: return std::make_unique<TFilePrinter>(setting.Target);
    case TPrinterSetting::TPort::kPdf:
      // The path is copied because the call runs later, when the setting may be gone. The clock is
      // held by reference and must outlive the port.
      return std::make_unique<TModulePrinter>(printing, [path = setting.Target, &clock](const TPrintingPorts& ports) {
        return ports.OpenPdf(path, clock);
      });
    case TPrinterSetting::TPort::kCups:
      return std::make_unique<TModulePrinter>(printing, [setting](const TPrintingPorts& ports) {
        return ports.OpenCups(setting.Target, setting.Format, {});
      });
    case TPrinterSetting::TPort::kDevice: return std::make_unique<TDevicePrinter>(setting.Target);
  }
  // Reached only by a value outside the enumeration; callers still get a port, not null.
  return std::make_unique<TNoPrinter>();
}

bool HasPathTarget(TPrinterSetting::TPort port) {
  return port == TPrinterSetting::TPort::kFile || port == TPrinterSetting::TPort::kPdf ||
         port == TPrinterSetting::TPort::kDevice;
}

}  // namespace

TPrinterSetting ParsePrinterSetting(const char* setting) {
  std::string_view text = setting ? setting : "";
  if (text.empty()) return {};
  if (TakePrefix(text, "file:")) return Named(TPrinterSetting::TPort::kFile, text);
  if (TakePrefix(text, "pdf:")) return Named(TPrinterSetting::TPort::kPdf, text);
  if (TakePrefix(text, "dev:")) return Named(TPrinterSetting::TPort::kDevice, text);
  if (TakePrefix(text, "cups:")) return Cups(text);
  // Nothing is cut here, since "/dev/" is part of the path to open.
  if (text.starts_with("/dev/")) return Named(TPrinterSetting::TPort::kDevice, text);
  return {TPrinterSetting::TPort::kNone, {}, TCupsDocumentFormat::kAutomatic};
}

std::unique_ptr<TPrinterPort> OpenPrinter(const TPrinterSetting& setting, const TClock& clock,
                                          TPrintingPortsSource& printing, const TPrinterTargetGuard& guard) {
  std::unique_ptr<TPrinterPort> port = OpenPort(setting, clock, printing);
  if (!guard.Files.IsDataFile || !HasPathTarget(setting.Port)) return port;
  return std::make_unique<TGuardedPrinter>(std::move(port), setting.Target, guard);
}

std::unique_ptr<TPrinterPort> OpenPrinter(const char* setting, const TClock& clock, TPrintingPortsSource& printing,
                                          const TPrinterTargetGuard& guard) {
  return OpenPrinter(ParsePrinterSetting(setting), clock, printing, guard);
}

}  // namespace platform
