#include "platform/printer.h"

namespace platform {

namespace {
constexpr std::uint8_t kReady = printer_status::kNotBusy | printer_status::kSelected;
constexpr std::uint8_t kOffLine = printer_status::kIoError | printer_status::kTimeout;
}  // namespace

DevicePrinter::DevicePrinter(std::filesystem::path device) : device_(std::move(device)) {}

DevicePrinter::~DevicePrinter() {
  if (file_) std::fclose(file_);
}

bool DevicePrinter::Open() {
  if (!file_ && !device_.empty()) file_ = std::fopen(device_.c_str(), "ab");
  return file_ != nullptr;
}

std::uint8_t DevicePrinter::Status() { return Open() ? kReady : kOffLine; }

std::uint8_t DevicePrinter::Send(std::uint8_t byte) {
  if (!Open()) return kOffLine;
  if (std::fputc(byte, file_) == EOF || std::fflush(file_) != 0) return kOffLine;
  return kReady;
}

}  // namespace platform
