// A printer reached through its device node: a parallel port (/dev/lpN), a
// USB printer (/dev/usb/lpN), or any other node or pipe that takes bytes.
// The status comes from the LPGETSTATUS ioctl where the device has one.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "printers/descriptor_printer.h"

namespace platform {

enum class TPrinterDeviceKind {
  kParallelPort,  // the lp driver: the port's status register
  kUsbPrinter,    // usblp: the IEEE 1284 port status of the USB printer class
  kOther,         // no status of its own; only writes tell
};

// The kind of a device from its file type and device number.
TPrinterDeviceKind PrinterDeviceKindOf(mode_t mode, dev_t device);

// The PC BIOS status byte from the status that LPGETSTATUS gives.
std::uint8_t StatusFromParallelPort(int portStatus);
std::uint8_t StatusFromUsbPrinter(int portStatus);

// Kept open between reports: a USB printer may still be taking the last
// bytes.
class TDevicePrinter final : public TDescriptorPrinter {
 public:
  explicit TDevicePrinter(std::filesystem::path device,
                          std::chrono::milliseconds stallLimit = std::chrono::seconds(20));

 private:
  int OpenDescriptor() override;
  std::uint8_t PortStatus() override;
  std::filesystem::path device_;
  TPrinterDeviceKind kind_ = TPrinterDeviceKind::kOther;
  std::optional<std::chrono::steady_clock::time_point> readySince_;
};

}  // namespace platform
