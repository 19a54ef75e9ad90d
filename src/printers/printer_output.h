// The bytes a printer port writes to a file descriptor, kept until the
// descriptor has taken them. The reports send a byte and then ask for the
// status, so a byte that could not be written stays here and goes out first
// once the printer is back: none is lost or doubled.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class TPrinterOutput {
 public:
  enum class TResult { kWritten, kBusy, kStalled, kFailed };

  // A descriptor that takes nothing for longer than stallLimit reads as
  // stalled, so that the teacher is asked instead of waiting for ever.
  explicit TPrinterOutput(std::chrono::milliseconds stallLimit = std::chrono::seconds(20));
  ~TPrinterOutput();
  TPrinterOutput(const TPrinterOutput&) = delete;
  TPrinterOutput& operator=(const TPrinterOutput&) = delete;

  // Takes over an open descriptor (closing the one held before).
  void Attach(int fd);
  bool IsOpen() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }
  void Close();

  // Queues the byte and writes as much as the descriptor takes now.
  TResult Write(char byte);
  // Writes what is still queued, waiting a moment when the descriptor is
  // full. A failed write closes the descriptor; the queued bytes stay for
  // the next one.
  TResult Flush();
  // Flushes until everything is written, the descriptor fails or it has
  // stalled: the end of a report waits for its last bytes.
  TResult Drain();
  bool HasPending() const { return !pending_.empty(); }
  void DropPending();

 private:
  TResult WriteNow();
  std::chrono::milliseconds stallLimit_;
  std::optional<std::chrono::steady_clock::time_point> busySince_;
  int fd_ = -1;
  std::string pending_;
};

}  // namespace platform
