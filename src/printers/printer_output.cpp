#include "printers/printer_output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

// How long one status read waits for a full descriptor before it answers
// "busy"; the reports then ask again at once.
constexpr int kBusyWaitMilliseconds = 50;

}  // namespace

TPrinterOutput::TPrinterOutput(std::chrono::milliseconds stallLimit) : stallLimit_(stallLimit) {}

TPrinterOutput::~TPrinterOutput() { Close(); }

void TPrinterOutput::Attach(int fd) {
  Close();
  fd_ = fd;
}

void TPrinterOutput::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  busySince_.reset();
}

void TPrinterOutput::DropPending() {
  pending_.clear();
  behind_ = false;
  busySince_.reset();
}

void TPrinterOutput::HoldSigpipe() {
  if (!sigpipeHold_) sigpipeHold_.emplace();
}

void TPrinterOutput::Queue(std::string_view bytes) {
  pending_.append(bytes);
  if (pending_.size() >= kWritePiece) WriteNow();
}

void TPrinterOutput::Push() { WriteNow(); }

TPrinterOutput::TResult TPrinterOutput::WriteNow() {
  std::optional<TSigpipeHold> ownHold;
  if (!sigpipeHold_ && !pending_.empty()) ownHold.emplace();
  TResult result = TResult::kWritten;
  std::size_t written = 0;
  while (written < pending_.size()) {
    if (fd_ < 0) {
      result = TResult::kFailed;
      break;
    }
    const ssize_t n = ::write(fd_, pending_.data() + written, pending_.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK) {
      result = TResult::kBusy;
    } else {
      Close();
      result = TResult::kFailed;
    }
    break;
  }
  // What was written stays written; the rest is the first to go next time.
  pending_.erase(0, written);
  behind_ = result != TResult::kWritten;
  if (!behind_) busySince_.reset();
  return result;
}

TPrinterOutput::TResult TPrinterOutput::Flush() {
  TResult result = WriteNow();
  if (result != TResult::kBusy) return result;
  pollfd ready{fd_, POLLOUT, 0};
  if (::poll(&ready, 1, kBusyWaitMilliseconds) > 0) result = WriteNow();
  if (result != TResult::kBusy) return result;
  const auto now = std::chrono::steady_clock::now();
  if (!busySince_) busySince_ = now;
  if (now - *busySince_ < stallLimit_) return TResult::kBusy;
  // Asked once; after the teacher's OK the wait starts afresh.
  busySince_.reset();
  return TResult::kStalled;
}

TPrinterOutput::TResult TPrinterOutput::Drain() {
  TResult result = Flush();
  while (result == TResult::kBusy) result = Flush();
  return result;
}

}  // namespace platform
