#include "printers/printer_output.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace platform {
namespace {

// How long one status read waits for a full descriptor before it answers
// "busy"; the reports then ask again at once.
constexpr int kBusyWaitMilliseconds = 50;

// write(2) that reports a pipe without a reader as EPIPE instead of ending
// the program with SIGPIPE.
ssize_t WriteWithoutSigpipe(int fd, const char* bytes, std::size_t size) {
  sigset_t pipeSignal, previousMask, pendingBefore;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  sigpending(&pendingBefore);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previousMask);
  const ssize_t n = ::write(fd, bytes, size);
  const int writeError = errno;
  if (n < 0 && writeError == EPIPE && !sigismember(&pendingBefore, SIGPIPE)) {
    const timespec noWait{};
    sigtimedwait(&pipeSignal, nullptr, &noWait);
  }
  pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
  errno = writeError;
  return n;
}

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
  busySince_.reset();
}

TPrinterOutput::TResult TPrinterOutput::Write(char byte) {
  pending_ += byte;
  const TResult result = WriteNow();
  // The byte is queued; whether the printer keeps up shows in the status.
  return result == TResult::kFailed ? result : TResult::kWritten;
}

TPrinterOutput::TResult TPrinterOutput::WriteNow() {
  while (!pending_.empty()) {
    if (fd_ < 0) return TResult::kFailed;
    const ssize_t n = WriteWithoutSigpipe(fd_, pending_.data(), pending_.size());
    if (n > 0) {
      pending_.erase(0, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK) return TResult::kBusy;
    Close();
    return TResult::kFailed;
  }
  busySince_.reset();
  return TResult::kWritten;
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
