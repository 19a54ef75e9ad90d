/*
 * Forwards reports to a port picked at run time, a CUPS default destination before the first
 * character device in the list. BeginReport() picks again for each report, while Status() and
 * Send() pick when there is no port yet.
 */
#include "printers/automatic_printer.h"

#include <sys/stat.h>

#include "printers/device_printer.h"
#include "printers/no_printer.h"

namespace platform {
namespace {

constexpr int kUsbPrinterNodes = 16;
constexpr int kParallelPortNodes = 4;

// lstat does not follow links, so a symbolic link to a printer node does not count.
bool IsDeviceNode(const std::filesystem::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

}  // namespace

TAutomaticPrinterPlaces UsualPrinterPlaces() {
  TAutomaticPrinterPlaces places;
  for (int i = 0; i < kUsbPrinterNodes; ++i) places.Devices.push_back("/dev/usb/lp" + std::to_string(i));
  for (int i = 0; i < kParallelPortNodes; ++i) places.Devices.push_back("/dev/lp" + std::to_string(i));
  return places;
}

TAutomaticPrinter::TAutomaticPrinter(TPrintingPortsSource& printing, TAutomaticPrinterPlaces places)
    : printing_(printing), places_(std::move(places)) {}

TAutomaticPrinter::~TAutomaticPrinter() = default;

void TAutomaticPrinter::Choose() {
  std::string choice;
  const TPrintingPorts* ports = printing_.Ports();
  if (ports && ports->CupsHasDefaultDestination(places_.CupsServer)) {
    choice = "cups";
  } else {
    for (const auto& device : places_.Devices) {
      if (IsDeviceNode(device)) {
        choice = device.string();
        break;
      }
    }
  }
  // The port in use stays while the choice is the same: a device is not
  // closed under a printer still taking the last report.
  if (port_ && choice == chosen_) return;
  // Reached when Status() finds a printer in mid-report: the old port ends its report as not
  // completed, and the new one is begun with the stored report below.
  if (port_ && inReport_) (void)port_->EndReport(false);
  chosen_ = choice;
  if (choice == "cups")
    port_ = ports->OpenCups("", TCupsDocumentFormat::kAutomatic, places_.CupsServer);
  else if (!choice.empty())
    port_ = std::make_unique<TDevicePrinter>(choice);
  else
    port_ = std::make_unique<TNoPrinter>();
  if (inReport_) port_->BeginReport(report_);
}

std::uint8_t TAutomaticPrinter::Status() {
  // An empty choice means TNoPrinter is standing in, so each status query looks again.
  if (!port_ || chosen_.empty()) Choose();
  return port_->Status();
}

std::uint8_t TAutomaticPrinter::Send(std::string_view bytes) {
  if (!port_) Choose();
  return port_->Send(bytes);
}

void TAutomaticPrinter::Push() {
  if (port_) port_->Push();
}

void TAutomaticPrinter::BeginReport(const TReportInfo& report) {
  // Cleared before Choose(), which would otherwise begin a new port with the previous report's
  // data, and then it would be begun a second time below.
  inReport_ = false;
  Choose();
  report_ = report;
  inReport_ = true;
  port_->BeginReport(report);
}

TReportOutcome TAutomaticPrinter::EndReport(bool completed) {
  // Cleared so that a later Choose() does not begin the finished report again on another port.
  inReport_ = false;
  return port_ ? port_->EndReport(completed) : TReportOutcome{};
}

}  // namespace platform
