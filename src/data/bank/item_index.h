// The item index: the bank's table of contents, one record per item, in the
// order of `Indexes.Dat`. The items of test t are the records whose `Test` is
// t, in that order.
//
// The index is read whole when the program starts and written back whole
// after every change. Besides the order of all records it keeps, for each
// test number, the chain of that test's records in the same order, so the
// lookups by test do not walk the records of other tests.
//
// The records read from the file lie in one flat block in file order, 24
// bytes each, and never move. A record's links are small: the next record in
// file order is, as long as nothing was inserted or deleted there, simply the
// one after it in the block, and the next record of its test is a step
// forward in the block. Only links that reach a record outside the block, or
// skip over a deleted one, are kept apart, in a table of their own; so a
// freshly loaded index has none, and each edit adds a few.
//
// Ownership: the index owns every node linked into it. A node made by an
// editor (`std::make_unique<TIndexRecord>(test, kind)`) is the editor's until
// `InsertRecord` takes it; `DeleteRecord` and `FreeIndex` release nodes. A
// pointer to a linked node stays valid, wherever other nodes are inserted or
// deleted, until that node itself is deleted or the index is freed.
//
// The nodes handed to an index are its own or ones never inserted, never the
// nodes of another index. The index is used by one thread at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/data_folder.h"

namespace bank {

// Item kinds as `Kind` stores them.
inline constexpr std::uint8_t kMessageItem = 0;
inline constexpr std::uint8_t kChoiceItem = 1;
inline constexpr std::uint8_t kFixedAnswerItem = 2;

// Bytes of one record in `Indexes.Dat`.
inline constexpr std::size_t kIndexRecordSize = 19;
// The largest index file the program reads: 2^24 records, far more items
// than 255 tests hold. A larger file is damaged.
inline constexpr std::uint64_t kMaxIndexFileSize = kIndexRecordSize * (std::uint64_t{1} << 24);

// The 24 bytes of a record in memory: the 19 bytes of the file (test, kind,
// points, two little-endian signed 32-bit positions into the text file, 8
// reserved bytes that are kept as read), in the order of the file but for
// the byte the index keeps its flags in after the third, and the step to the
// next record of the test. Plain data, so that a record read from the file
// is made from its bytes in whole words.
struct TIndexRecordFields {
  const std::uint8_t Test;
  std::uint8_t Kind;
  std::uint8_t Points;
  std::uint8_t State;  // the index's flags, see TIndexRecord::TState
  std::int32_t TextPos;
  std::int32_t AnswerPos;
  std::array<std::uint8_t, 8> Reserved;
  // Records from this one forward to the next of its test in the same block;
  // 0 when that is far or there is none.
  std::int32_t NextInTestStep;
};

// One record: the fields of the file plus the links of the index. The test
// number is fixed when the node is made, since the index files the node under
// it.
class TIndexRecord : private TIndexRecordFields {
 public:
  // A new record of `test` and `kind`; every other field is zero.
  explicit TIndexRecord(std::uint8_t test, std::uint8_t kind = kMessageItem)
      : TIndexRecordFields{test, kind, 0, 0, 0, 0, {}, 0} {}
  // A copy holds the same fields and is not linked anywhere.
  TIndexRecord(const TIndexRecord& other)
      : TIndexRecordFields{other.Test, other.Kind, other.Points, 0, other.TextPos, other.AnswerPos, other.Reserved, 0} {
  }
  // For the index alone, which reads the file: the record of `fields`.
  struct TFromFile;
  TIndexRecord(const TFromFile&, const TIndexRecordFields& fields) : TIndexRecordFields(fields) {}
  TIndexRecord& operator=(const TIndexRecord&) = delete;

  using TIndexRecordFields::AnswerPos;
  using TIndexRecordFields::Kind;
  using TIndexRecordFields::Points;
  using TIndexRecordFields::Reserved;
  using TIndexRecordFields::Test;
  using TIndexRecordFields::TextPos;

 private:
  friend class TItemIndex;
  // Trivial, which makes the record an implicit-lifetime type: the index
  // makes the records of the file by writing their bytes. Moving would keep
  // the links, so only the index may.
  TIndexRecord(TIndexRecord&&) = default;

  // What the index knows of the record. Whole bytes are written, never
  // single bits, so that filling the block needs no read of what was there.
  enum TState : std::uint8_t {
    kLinked = 1,
    kMadeByEditor = 2,    // rather than read from the file
    kNextAdjacent = 4,    // the next record in file order is the next one in the block
    kNextFar = 8,         // the next record in file order is in the far links
    kNextInTestFar = 16,  // the next record of the test is in the far links
    kLinkedFromFile = kLinked | kNextAdjacent,
  };
  bool Has(TState flag) const { return (State & flag) != 0; }
  void Set(TState flag, bool on) { State = static_cast<std::uint8_t>(on ? State | flag : State & ~flag); }
};

// Appends the 19 file bytes of `record`.
void AppendRecordBytes(std::string& out, const TIndexRecord& record);

class TItemIndex {
 public:
  TItemIndex() = default;
  ~TItemIndex();
  TItemIndex(const TItemIndex&) = delete;
  TItemIndex& operator=(const TItemIndex&) = delete;

  // Replaces the content with the records of the bank's index file (see
  // bank_files.h), in file order: file size div 19 records, trailing bytes
  // ignored. A missing file gives an empty index, and so does one that is
  // there but cannot be read, is not a plain file or is too large; such an
  // index is never saved over the file (see Readable).
  void LoadIndex(const platform::DataFolder& folder);
  // False when the index file was there but could not be read: the empty
  // index in memory is only a stand-in, and SaveIndex refuses to replace it.
  bool Readable() const {
    return loadStatus_ == platform::ReadStatus::kRead || loadStatus_ == platform::ReadStatus::kMissing;
  }
  platform::ReadStatus LoadStatus() const { return loadStatus_; }
  // True when the index file is no longer the one last loaded: a teacher
  // on another PC saved the bank or packed it since.
  bool ChangedOnDisk(const platform::DataFolder& folder) const;
  // Releases every node; the index is empty afterwards.
  void FreeIndex();
  // Writes the bytes of every record, in order, as the bank's index file,
  // replacing it atomically. False when that failed: the file on disk is then
  // the one that was there before, and the index in memory is unchanged.
  // Always false for an index whose file could not be read.
  bool SaveIndex(platform::DataFolder& folder) const;
  // The file bytes of every record, in order.
  std::string IndexBytes() const;

  // The first record of `test`, or nullptr.
  TIndexRecord* FirstOfTest(std::uint8_t test) const;
  // The record at `position` (from 0) of `test`, or nullptr when the test has
  // `position` items or fewer.
  TIndexRecord* NthOfTest(std::uint8_t test, std::uint16_t position) const;
  // The next record of the same test after `record`, or nullptr (also for a
  // nullptr or never-inserted `record`).
  TIndexRecord* NextOfTest(const TIndexRecord* record) const;
  // The last record of `test` in front of `stop`; with `stop` nullptr or not
  // in the index, the last record of `test`. nullptr when there is none.
  TIndexRecord* PrevOfTest(const TIndexRecord* stop, std::uint8_t test) const;

  // Links `record` in directly in front of `following`; with `following`
  // nullptr or not in the index, at the end. Does nothing for a nullptr
  // `record`. Returns the linked node (the same address `record` held), or
  // nullptr. The caller saves the file afterwards.
  TIndexRecord* InsertRecord(std::unique_ptr<TIndexRecord> record, const TIndexRecord* following);
  // Unlinks and releases `record` and moves the reference to its
  // replacement: the next record of its test, else the one before it, else
  // nullptr. A nullptr `record`, or one never inserted, is left as it is and
  // stays its maker's. The caller saves the file afterwards.
  void DeleteRecord(TIndexRecord*& record);

  // The first record of the whole index, and the one after `record`, for
  // walks in file order.
  TIndexRecord* Head() const { return head_; }
  static TIndexRecord* Next(const TIndexRecord* record);
  // True when `record` is linked into an index.
  static bool Contains(const TIndexRecord* record) { return record && record->Has(TIndexRecord::kLinked); }
  std::size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }

 private:
  // Appends the `count` records of the file bytes at `data` to the loaded
  // block and to the chains of their tests.
  void AppendLoaded(const unsigned char* data, std::size_t count);
  // Makes at `place` the record of the file bytes at `bytes`, field by field.
  static void MakeFileRecord(TIndexRecord* place, const unsigned char* bytes, std::int32_t step);
  bool InBlock(const TIndexRecord* record) const;
  void SetNext(TIndexRecord* record, TIndexRecord* next);
  void SetNextInTest(TIndexRecord* record, TIndexRecord* next);
  static TIndexRecord* NextInTest(const TIndexRecord* record);
  // The record in front of `record` in file order, and in its test; nullptr
  // for the first. Both walk, as the links point one way only.
  TIndexRecord* Previous(const TIndexRecord* record) const;
  TIndexRecord* PreviousInTest(const TIndexRecord* record) const;
  void LinkBefore(TIndexRecord* record, TIndexRecord* following);
  void Unlink(TIndexRecord* record);
  void Release(TIndexRecord* record);

  TIndexRecord* head_ = nullptr;
  TIndexRecord* tail_ = nullptr;
  std::array<TIndexRecord*, 256> firstOfTest_{};
  std::array<TIndexRecord*, 256> lastOfTest_{};
  std::size_t count_ = 0;
  std::size_t farLinks_ = 0;  // entries of this index in the far links
  platform::ReadStatus loadStatus_ = platform::ReadStatus::kMissing;
  std::optional<platform::FileStamp> loadedStamp_;
  // The nodes read from the file, in one block that never moves; a deleted
  // one stays there, unlinked, until the index is freed.
  struct TBlockRelease {
    void operator()(TIndexRecord* block) const;
  };
  std::unique_ptr<TIndexRecord, TBlockRelease> loaded_;
  std::size_t loadedCount_ = 0;
  // The nodes handed over by InsertRecord, each where its maker put it.
  std::vector<std::unique_ptr<TIndexRecord>> inserted_;
};

}  // namespace bank
