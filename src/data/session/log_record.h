// One record of the session log as the file holds it: a counted text (a
// length byte, then that many bytes) whose first character is the record's
// kind (log_kinds.h), followed by the kind's fields:
//   lmStart          the test byte, then a stamp
//   lmAbort, lmMark  a stamp
//   any other        nothing
// The log's writer, its journals and its reader all frame records here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/session/log_kinds.h"
#include "data/session/log_stamp.h"

namespace session {

// The longest record: a length byte, 255 bytes of text, a test byte and a
// stamp.
inline constexpr std::size_t kLongestLogRecord = 1 + 255 + 1 + kLogStampSize;

// The fields after a text that begins with `kind`.
constexpr bool HasTestByte(char kind) { return kind == lmStart; }
constexpr bool HasStamp(char kind) { return kind == lmStart || kind == lmAbort || kind == lmMark; }
constexpr std::size_t FieldsSize(char kind) {
  return (HasTestByte(kind) ? 1 : 0) + (HasStamp(kind) ? kLogStampSize : 0);
}

// Appends the record of `text` (kind first; bytes beyond 255 are left out)
// with the fields its kind has: the test byte and the stamp of a start
// record, the stamp of an abort or mark record.
void AppendLogRecord(std::string& out, std::string_view text, std::uint8_t test, const TLogStamp& stamp);

// What some bytes that begin at a record hold of it. The bytes may end
// anywhere, inside the record too: each part is told only when it is there
// whole.
class TLogRecordView {
 public:
  explicit TLogRecordView(std::string_view bytes) : bytes_(bytes) {
    if (bytes.empty()) return;
    textLength_ = static_cast<unsigned char>(bytes[0]);
    sizeKnown_ = textLength_ == 0 || bytes.size() >= 2;
    if (textLength_ != 0 && bytes.size() >= 2) kind_ = bytes[1];
  }

  // The length byte is there and, for a text that is not empty, its first
  // character, so the record's size is known.
  bool SizeKnown() const { return sizeKnown_; }
  // The kind, once it is known: the first character of a text that is not
  // empty.
  bool IsStart() const { return kind_ == lmStart; }
  bool IsEnd() const { return kind_ == lmAbort || kind_ == lmMark; }
  // The bytes of the whole record; only when SizeKnown().
  std::size_t Size() const { return 1 + textLength_ + FieldsSize(kind_); }
  bool Whole() const { return sizeKnown_ && bytes_.size() >= Size(); }

  // The counted text, kind first (empty for a length byte of 0), once it is
  // there whole.
  std::optional<std::string_view> Text() const {
    if (bytes_.empty() || bytes_.size() < 1 + textLength_) return std::nullopt;
    return bytes_.substr(1, textLength_);
  }
  // A start record's test byte, once it is there.
  std::optional<std::uint8_t> Test() const {
    if (!HasTestByte(kind_) || bytes_.size() < 2 + textLength_) return std::nullopt;
    return static_cast<std::uint8_t>(bytes_[1 + textLength_]);
  }
  // The 12 bytes of the stamp of a start or end record, once they are there.
  std::optional<std::string_view> Stamp() const {
    if (!HasStamp(kind_) || !Whole()) return std::nullopt;
    return bytes_.substr(Size() - kLogStampSize, kLogStampSize);
  }

 private:
  std::string_view bytes_;
  std::size_t textLength_ = 0;
  bool sizeKnown_ = false;
  char kind_ = 0;  // no kind: a text not there, or empty
};

// The length of the whole records at the front of `bytes` whose kind has no
// fields after the text (the answers), up to the first start or end record
// or the first record not whole. The walk through a session's answers, the
// longest part of any log, in one tight loop.
inline std::size_t AnswerRecordsLength(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t at = 0;
  while (at + 1 < size) {
    const std::size_t textLength = data[at];
    // The start and end records are the ones with a stamp.
    if (textLength != 0 && HasStamp(static_cast<char>(data[at + 1]))) return at;
    if (textLength >= size - at) return at;
    at += 1 + textLength;
  }
  // The last byte: a record of an empty text.
  if (at + 1 == size && data[at] == 0) ++at;
  return at;
}

}  // namespace session
