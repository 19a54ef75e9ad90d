#include "data/side/pupil_log_sessions.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#else
#include <string.h>  // memmem
#endif

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "data/session/log_kinds.h"
#include "data/session/log_record.h"
#include "data/session/log_stamp.h"
#include "data/session/session_log.h"

namespace side {
namespace {

// The session whose start record of `patternSize` bytes begins `bytes`:
// its test, its start and whether a mark record ends it; nothing when it
// runs past the end of `bytes`, unless the log ends there.
std::optional<TPupilSession> ParseSession(std::string_view bytes, std::size_t patternSize, bool logEnds) {
  (void)patternSize;  // the start record's size is its own
  const session::TLogRecordView start(bytes);
  if (!start.Whole()) {
    if (logEnds) return TPupilSession{};  // a start record cut by the log's end: unfinished
    return std::nullopt;
  }
  TPupilSession found;
  found.Test = *start.Test();
  found.Start = session::DecodeStamp(*start.Stamp());
  for (std::size_t at = start.Size();;) {
    const session::TLogRecordView record(bytes.substr(at));
    if (record.IsStart()) return found;  // the next session: this one was interrupted
    // A record that runs past the bytes at hand (or the log): an end record
    // cut by the log's end ends nothing, as the reader has it.
    if (!record.Whole()) {
      if (logEnds) return found;  // the log ends: unfinished
      return std::nullopt;
    }
    if (record.IsEnd()) {
      found.Marked = record.Text()->front() == session::lmMark;
      return found;
    }
    at += record.Size();
  }
}

// The session at `at` of the log, read from the file in ever larger blocks
// until its end is in them.
TPupilSession ReadSession(const platform::TDataFolder& folder, std::uint64_t at, std::size_t patternSize) {
  std::string bytes;
  for (std::size_t block = std::size_t{1} << 20;; block *= 2) {
    const std::optional<std::string> more = folder.ReadAt(session::kSessionLogName, at + bytes.size(), block);
    const bool logEnds = !more || more->size() < block;
    if (more) bytes.append(*more);
    if (const std::optional<TPupilSession> session = ParseSession(bytes, patternSize, logEnds)) return *session;
  }
}

// Finds the start records of the pattern in the log as it comes in pieces,
// searching each piece where it lies, and reads each session on in the bytes
// at hand. Only what reaches over into the next piece is kept: the last
// bytes of a piece, where a match may begin, or a session that runs on; one
// that runs on over more than kMaxKept bytes is read from the file
// afterwards.
class TFinder {
 public:
  explicit TFinder(std::string pattern) : pattern_(std::move(pattern)) {}

  void Take(std::string_view piece) {
    const std::uint64_t pieceStart = pieceStart_;
    pieceStart_ += piece.size();
    if (!carry_.empty() && !TakeCarried(piece)) return;
    for (std::size_t from = 0;;) {
      const std::optional<std::size_t> hit = Search(piece, from);
      if (!hit) break;
      if (!Resolve(piece, pieceStart, *hit)) {
        Carry(piece.substr(*hit), pieceStart + *hit, true);
        return;
      }
      from = *hit + 1;
    }
    // A match that begins in the last bytes ends in the next piece.
    const std::size_t keep = std::min(piece.size(), pattern_.size() - 1);
    Carry(piece.substr(piece.size() - keep), pieceStart + piece.size() - keep, false);
  }

  // The log has ended, and with it the session held open.
  std::vector<TPupilSession> Finish(const platform::TDataFolder& folder) {
    // The session held open, and any match in the bytes after its start
    // (only in bytes that are no whole records can one lie there).
    for (std::optional<std::size_t> hit = open_ ? std::optional<std::size_t>(0) : std::nullopt; hit;
         hit = Search(carry_, *hit + 1))
      found_.emplace_back(carryStart_ + *hit,
                          *ParseSession(std::string_view(carry_).substr(*hit), pattern_.size(), true));
    for (const std::uint64_t at : later_) found_.emplace_back(at, ReadSession(folder, at, pattern_.size()));
    std::stable_sort(found_.begin(), found_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TPupilSession> sessions;
    for (const auto& [at, session] : found_) sessions.push_back(session);
    return sessions;
  }

 private:
  static constexpr std::size_t kMaxKept = std::size_t{1} << 20;

  // The bytes carried from the piece before, joined with as much of `piece`
  // as they need: the session held open read on, the matches that begin in
  // them read. False when a session still runs on past the whole piece,
  // which is then carried on.
  bool TakeCarried(std::string_view piece) {
    const std::size_t carried = carry_.size();
    std::size_t joined = 0;
    const auto join = [&](std::size_t count) {
      count = std::min(count, piece.size() - joined);
      carry_.append(piece.substr(joined, count));
      joined += count;
    };
    join(pattern_.size());
    // The session held open begins the carried bytes; matches begin after it.
    std::optional<std::size_t> hit = open_ ? std::optional<std::size_t>(0) : Search(carry_, 0);
    while (hit && *hit < carried) {
      while (!Resolve(carry_, carryStart_, *hit)) {
        if (joined == piece.size()) {
          Carry(std::string(carry_.substr(*hit)), carryStart_ + *hit, true);
          return false;
        }
        join(std::max(carry_.size(), std::size_t{4096}));
      }
      hit = Search(carry_, *hit + 1);
    }
    carry_.clear();
    open_ = false;
    return true;
  }

  // Reads the session at `hit` of `bytes` (which begin at `start` of the
  // log). False when it runs past their end, to be read on.
  bool Resolve(std::string_view bytes, std::uint64_t start, std::size_t hit) {
    const std::optional<TPupilSession> session = ParseSession(bytes.substr(hit), pattern_.size(), false);
    if (session)
      found_.emplace_back(start + hit, *session);
    else if (bytes.size() - hit > kMaxKept)
      later_.push_back(start + hit);  // too long to keep in memory
    else
      return false;
    return true;
  }

  void Carry(std::string bytes, std::uint64_t start, bool open) {
    carry_ = std::move(bytes);
    carryStart_ = start;
    open_ = open;
  }
  void Carry(std::string_view bytes, std::uint64_t start, bool open) { Carry(std::string(bytes), start, open); }

  // Where the pattern next occurs in `bytes` from `from` on. Sixteen places
  // at a time are tested for the pattern's first and last byte (its length
  // byte and the ")" that ends every start text), and the pattern is
  // compared only where both match: so finding a pupil's sessions costs
  // little beside reading the log. Without SSE2, glibc's memmem.
  std::optional<std::size_t> Search(std::string_view bytes, std::size_t from) const {
    const std::size_t size = pattern_.size();
    if (bytes.size() < size || from > bytes.size() - size) return std::nullopt;
#if defined(__SSE2__)
    const std::size_t last = bytes.size() - size;  // the last place a match may begin
    const __m128i first = _mm_set1_epi8(pattern_.front()), final = _mm_set1_epi8(pattern_.back());
    std::size_t at = from;
    for (; at + 15 <= last; at += 16) {
      const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at));
      const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at + size - 1));
      auto both = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(heads, first), _mm_cmpeq_epi8(tails, final))));
      for (; both != 0; both &= both - 1) {
        const std::size_t place = at + static_cast<std::size_t>(__builtin_ctz(both));
        if (std::memcmp(bytes.data() + place, pattern_.data(), size) == 0) return place;
      }
    }
    for (; at <= last; ++at)
      if (std::memcmp(bytes.data() + at, pattern_.data(), size) == 0) return at;
    return std::nullopt;
#else
    const void* at = ::memmem(bytes.data() + from, bytes.size() - from, pattern_.data(), size);
    if (!at) return std::nullopt;
    return static_cast<std::size_t>(static_cast<const char*>(at) - bytes.data());
#endif
  }

  std::string pattern_;
  std::uint64_t pieceStart_ = 0;  // where the next piece begins in the log
  std::string carry_;             // bytes of the pieces before that reach over
  std::uint64_t carryStart_ = 0;  // where they begin in the log
  bool open_ = false;             // they begin with a session that runs on
  std::vector<std::pair<std::uint64_t, TPupilSession>> found_;
  std::vector<std::uint64_t> later_;
};

}  // namespace

TLogSearch FindSessionsIn(const platform::TDataFolder& folder, std::string_view pupilName, std::string_view className) {
  const std::string startText = session::StartText(pupilName, className);
  std::string pattern;
  pattern.push_back(static_cast<char>(startText.size()));
  pattern.append(startText);
  TFinder finder(pattern);
  const platform::TReadStatus status = folder.ReadInPieces(session::kSessionLogName, [&](std::string_view piece) {
    finder.Take(piece);
    return true;
  });
  TLogSearch search;
  if (status == platform::TReadStatus::kMissing) return search;
  if (status != platform::TReadStatus::kRead) {
    search.Readable = false;
    return search;
  }
  search.Sessions = finder.Finish(folder);
  return search;
}

}  // namespace side
