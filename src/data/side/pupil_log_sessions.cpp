#include "data/side/pupil_log_sessions.h"

#include <string.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "data/session/log_kinds.h"
#include "data/session/log_stamp.h"
#include "data/session/session_log.h"

namespace side {
namespace {

// The session whose start record of `patternSize` bytes begins `bytes`:
// its test, its start and whether a mark record ends it; nothing when it
// runs past the end of `bytes`, unless the log ends there.
std::optional<TPupilSession> ParseSession(std::string_view bytes, std::size_t patternSize, bool logEnds) {
  const std::size_t startSize = patternSize + 1 + session::kLogStampSize;
  if (bytes.size() < startSize) {
    if (logEnds) return TPupilSession{};  // a start record cut by the log's end: unfinished
    return std::nullopt;
  }
  TPupilSession found;
  found.Test = static_cast<std::uint8_t>(bytes[patternSize]);
  found.Start = session::DecodeStamp(bytes.substr(patternSize + 1, session::kLogStampSize));
  for (std::size_t at = startSize;;) {
    if (bytes.size() - at < 2) {
      if (logEnds) return found;  // the log ends: unfinished
      return std::nullopt;
    }
    const std::size_t length = static_cast<unsigned char>(bytes[at]);
    const char kind = bytes[at + 1];
    if (length != 0 && kind == session::lmStart) return found;  // the next session: this one was interrupted
    if (length != 0 && (kind == session::lmAbort || kind == session::lmMark)) {
      // An end record cut by the log's end ends nothing, as the reader has it.
      const bool whole = bytes.size() - at >= 1 + length + session::kLogStampSize;
      if (!whole && !logEnds) return std::nullopt;
      found.Marked = whole && kind == session::lmMark;
      return found;
    }
    at += 1 + length;
  }
}

// The session at `at` of the log, read from the file in ever larger blocks
// until its end is in them.
TPupilSession ReadSession(const platform::DataFolder& folder, std::uint64_t at, std::size_t patternSize) {
  std::string bytes;
  for (std::size_t block = std::size_t{1} << 20;; block *= 2) {
    const std::optional<std::string> more = folder.ReadAt(session::kSessionLogName, at + bytes.size(), block);
    const bool logEnds = !more || more->size() < block;
    if (more) bytes.append(*more);
    if (const std::optional<TPupilSession> session = ParseSession(bytes, patternSize, logEnds)) return *session;
  }
}

// Finds the start records of the pattern in the log as it comes in pieces,
// and reads each session on in the bytes at hand; a session that runs on
// over more than kMaxKept bytes is read from the file afterwards.
class TFinder {
 public:
  explicit TFinder(std::string pattern) : pattern_(std::move(pattern)) {}

  void Take(std::string_view piece) {
    window_.append(piece);
    // A session held open begins the window.
    std::size_t from = 0;
    if (open_) {
      if (!Resolve(0)) return;
      from = 1;
    }
    for (;;) {
      const std::optional<std::size_t> found = Search(from);
      if (!found) break;
      const std::size_t hit = *found;
      if (!Resolve(hit)) {
        Drop(hit);
        return;
      }
      from = hit + 1;
    }
    // A match that begins in the last bytes ends in the next piece.
    Drop(window_.size() - std::min(window_.size(), pattern_.size() - 1));
  }

  // The log has ended, and with it the session held open.
  std::vector<TPupilSession> Finish(const platform::DataFolder& folder) {
    if (open_) found_.emplace_back(windowStart_, *ParseSession(window_, pattern_.size(), true));
    for (const std::uint64_t at : later_) found_.emplace_back(at, ReadSession(folder, at, pattern_.size()));
    std::stable_sort(found_.begin(), found_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TPupilSession> sessions;
    for (const auto& [at, session] : found_) sessions.push_back(session);
    return sessions;
  }

 private:
  static constexpr std::size_t kMaxKept = std::size_t{1} << 20;

  // Reads the session at `hit` of the window. False when it runs past the
  // window: it is then held open.
  bool Resolve(std::size_t hit) {
    const std::uint64_t at = windowStart_ + hit;
    const std::optional<TPupilSession> session =
        ParseSession(std::string_view(window_).substr(hit), pattern_.size(), false);
    open_ = !session && window_.size() - hit <= kMaxKept;
    if (open_) return false;
    if (session)
      found_.emplace_back(at, *session);
    else
      later_.push_back(at);  // too long to keep in memory
    return true;
  }
  // Where the pattern next occurs in the window from `from` on. glibc's
  // memmem reads many bytes a step, where a byte-by-byte search would cost
  // more than reading the file.
  std::optional<std::size_t> Search(std::size_t from) const {
    if (from >= window_.size()) return std::nullopt;
    const void* at = ::memmem(window_.data() + from, window_.size() - from, pattern_.data(), pattern_.size());
    if (!at) return std::nullopt;
    return static_cast<std::size_t>(static_cast<const char*>(at) - window_.data());
  }
  // The window's first `count` bytes are done with.
  void Drop(std::size_t count) {
    window_.erase(0, count);
    windowStart_ += count;
  }

  std::string pattern_;
  std::string window_;
  std::uint64_t windowStart_ = 0;  // where the window begins in the log
  bool open_ = false;
  std::vector<std::pair<std::uint64_t, TPupilSession>> found_;
  std::vector<std::uint64_t> later_;
};

}  // namespace

TLogSearch FindSessionsIn(const platform::DataFolder& folder, std::string_view pupilName, std::string_view className) {
  const std::string startText = session::StartText(pupilName, className);
  std::string pattern;
  pattern.push_back(static_cast<char>(startText.size()));
  pattern.append(startText);
  TFinder finder(pattern);
  const platform::ReadStatus status = folder.ReadInPieces(session::kSessionLogName, [&](std::string_view piece) {
    finder.Take(piece);
    return true;
  });
  TLogSearch search;
  if (status == platform::ReadStatus::kMissing) return search;
  if (status != platform::ReadStatus::kRead) {
    search.Readable = false;
    return search;
  }
  search.Sessions = finder.Finish(folder);
  return search;
}

}  // namespace side
