// The bytes a printer port writes to a file descriptor, held until the
// descriptor has taken them. A report's lines are gathered and written in
// large pieces (the whole report, when it is not larger), not byte by byte:
// a write that fails or finds the descriptor full leaves its bytes held, so
// that the next status read tells, and they go out first once the printer
// is back: none is lost or doubled.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "printers/sigpipe_hold.h"

namespace platform {

class TPrinterOutput {
 public:
  enum class TResult { kWritten, kBusy, kStalled, kFailed };

  // Bytes held before they are written without being asked to.
  static constexpr std::size_t kWritePiece = 64 * 1024;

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

  // Holds the bytes, and writes what is held once that is a whole piece.
  void Queue(std::string_view bytes);
  // Writes what is held, as much as the descriptor takes now.
  void Push();
  // Whether the last write left bytes held: the descriptor was full or
  // failed. Until it catches up, the status depends on Flush.
  bool Behind() const { return behind_; }
  // Writes what is still held, waiting a moment when the descriptor is
  // full. A failed write closes the descriptor; the held bytes stay for
  // the next one.
  TResult Flush();
  // Flushes until everything is written, the descriptor fails or it has
  // stalled: the end of a report waits for its last bytes.
  TResult Drain();
  bool HasPending() const { return !pending_.empty(); }
  void DropPending();

  // SIGPIPE stays blocked from HoldSigpipe to ReleaseSigpipe, the writes of
  // one report; outside them each write blocks it for itself.
  void HoldSigpipe();
  void ReleaseSigpipe() { sigpipeHold_.reset(); }

 private:
  TResult WriteNow();
  std::chrono::milliseconds stallLimit_;
  std::optional<std::chrono::steady_clock::time_point> busySince_;
  int fd_ = -1;
  std::string pending_;
  bool behind_ = false;
  std::optional<TSigpipeHold> sigpipeHold_;
};

}  // namespace platform
