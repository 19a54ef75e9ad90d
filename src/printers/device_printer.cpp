#include "printers/device_printer.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

using namespace printer_status;

namespace {

// Character-device majors of the Linux printer drivers.
constexpr unsigned kParallelPrinterMajor = 6;  // lp
constexpr unsigned kUsbCharacterMajor = 180;   // usblp takes minors 0 to 15
constexpr unsigned kUsbPrinterMinors = 16;

constexpr auto kReadyStatusLasts = std::chrono::milliseconds(100);

// Bits of the printer port status register.
constexpr int kPortNotBusy = 0x80;   // inverted busy line: 1 when not busy
constexpr int kPortNotAck = 0x40;    // acknowledge, active low
constexpr int kPortPaperOut = 0x20;  // active high
constexpr int kPortSelected = 0x10;  // active high
constexpr int kPortNotError = 0x08;  // error, active low

}  // namespace

TPrinterDeviceKind PrinterDeviceKindOf(mode_t mode, dev_t device) {
  if (!S_ISCHR(mode)) return TPrinterDeviceKind::kOther;
  if (major(device) == kParallelPrinterMajor) return TPrinterDeviceKind::kParallelPort;
  if (major(device) == kUsbCharacterMajor && minor(device) < kUsbPrinterMinors) return TPrinterDeviceKind::kUsbPrinter;
  return TPrinterDeviceKind::kOther;
}

std::uint8_t StatusFromParallelPort(int portStatus) {
  // The BIOS passes the register on with the active-low acknowledge and error
  // lines turned round, so that a set bit means the condition.
  std::uint8_t status = 0;
  if (portStatus & kPortNotBusy) status |= kNotBusy;
  if (!(portStatus & kPortNotAck)) status |= kAcknowledge;
  if (portStatus & kPortPaperOut) status |= kOutOfPaper;
  if (portStatus & kPortSelected) status |= kSelected;
  if (!(portStatus & kPortNotError)) status |= kIoError;
  return status;
}

std::uint8_t StatusFromUsbPrinter(int portStatus) {
  // A USB printer has no busy line (its bit reads 0): busyness shows only as
  // a write the device does not take yet.
  std::uint8_t status = kNotBusy;
  if (portStatus & kPortPaperOut) status |= kOutOfPaper;
  if (portStatus & kPortSelected) status |= kSelected;
  if (!(portStatus & kPortNotError)) status |= kIoError;
  return status;
}

TDevicePrinter::TDevicePrinter(std::filesystem::path device, std::chrono::milliseconds stallLimit)
    : TDescriptorPrinter(stallLimit), device_(std::move(device)) {}

int TDevicePrinter::OpenDescriptor() {
  // Never created, never through a symbolic link, and never waiting: a
  // printer that is not there reads as not ready at once.
  const int fd = ::open(device_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  kind_ = PrinterDeviceKindOf(info.st_mode, info.st_rdev);
  readySince_.reset();
  return fd;
}

std::uint8_t TDevicePrinter::PortStatus() {
  if (kind_ == TPrinterDeviceKind::kOther) return kReady;
  // A USB printer answers each request over the bus: a ready status is
  // trusted for a moment, which no one switching the printer off notices.
  const auto now = std::chrono::steady_clock::now();
  if (readySince_ && now - *readySince_ < kReadyStatusLasts) return kReady;
  readySince_.reset();
  int portStatus = 0;
  if (::ioctl(Output().Descriptor(), LPGETSTATUS, &portStatus) != 0) {
    // Unplugged or failing: opened afresh next time. A device that merely
    // lacks the request is judged by its writes.
    if (errno == ENODEV || errno == EIO || errno == ENXIO) {
      Output().Close();
      readySince_.reset();
      return kOffLine;
    }
    return kReady;
  }
  const std::uint8_t status = kind_ == TPrinterDeviceKind::kParallelPort ? StatusFromParallelPort(portStatus)
                                                                         : StatusFromUsbPrinter(portStatus);
  if (((status & 0xB8) ^ kReady) == 0) readySince_ = now;
  return status;
}

}  // namespace platform
