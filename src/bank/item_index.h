// The item index: the bank's table of contents, one record per item, in the
// order of `Indexes.Dat`. The items of test t are the records whose `Test` is
// t, in that order.
//
// The index is read whole when the program starts and written back whole
// after every change. Besides the order of all records it keeps, for each
// test number, the chain of that test's records in the same order, so the
// lookups by test do not walk the records of other tests.
//
// Ownership: the index owns every node linked into it. A node made by an
// editor (`std::make_unique<TIndexRecord>(test, kind)`) is the editor's until
// `InsertRecord` takes it; `DeleteRecord` and `FreeIndex` release nodes. A
// pointer to a linked node stays valid, wherever other nodes are inserted or
// deleted, until that node itself is deleted or the index is freed.
//
// The program has one index; the nodes handed to it are its own or ones never
// inserted, never the nodes of another index.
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

// One record: the 19 bytes of the file (test, kind, points, two little-endian
// signed 32-bit positions into the text file, 8 reserved bytes that are kept
// as read) plus the links of the index. The test number is fixed when the
// node is made, since the index files the node under it.
class TIndexRecord {
 public:
  // A new record of `test` and `kind`; every other field is zero.
  explicit TIndexRecord(std::uint8_t test, std::uint8_t kind = kMessageItem) : Test(test), Kind(kind) {}
  // A copy holds the same fields and is not linked anywhere.
  TIndexRecord(const TIndexRecord& other);
  TIndexRecord& operator=(const TIndexRecord&) = delete;

  const std::uint8_t Test;
  std::uint8_t Kind = kMessageItem;
  std::uint8_t Points = 0;
  std::int32_t TextPos = 0;
  std::int32_t AnswerPos = 0;
  std::array<std::uint8_t, 8> Reserved{};

 private:
  friend class TItemIndex;

  // Packed into the padding after the file fields, so a node of a big
  // index stays small.
  std::uint32_t InsertedSlot : 30 = 0;  // where an inserted node's owner sits
  std::uint32_t Linked : 1 = 0;
  std::uint32_t MadeByEditor : 1 = 0;  // rather than read from the file
  TIndexRecord* PrevNode = nullptr;
  TIndexRecord* NextNode = nullptr;
  TIndexRecord* PrevInTest = nullptr;
  TIndexRecord* NextInTest = nullptr;
};

// Appends the 19 file bytes of `record`.
void AppendRecordBytes(std::string& out, const TIndexRecord& record);

class TItemIndex {
 public:
  TItemIndex() = default;
  ~TItemIndex() = default;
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
  bool Readable() const { return loadStatus_ == platform::ReadStatus::kRead || loadStatus_ == platform::ReadStatus::kMissing; }
  platform::ReadStatus LoadStatus() const { return loadStatus_; }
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
  static TIndexRecord* Next(const TIndexRecord* record) { return record->NextNode; }
  // True when `record` is linked into an index.
  static bool Contains(const TIndexRecord* record) { return record && record->Linked != 0; }
  std::size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }

 private:
  void LinkBefore(TIndexRecord* record, TIndexRecord* following);
  void Unlink(TIndexRecord* record);
  void Release(TIndexRecord* record);

  TIndexRecord* head_ = nullptr;
  TIndexRecord* tail_ = nullptr;
  std::array<TIndexRecord*, 256> firstOfTest_{};
  std::array<TIndexRecord*, 256> lastOfTest_{};
  std::size_t count_ = 0;
  platform::ReadStatus loadStatus_ = platform::ReadStatus::kMissing;
  // The nodes read from the file, in one block; a deleted one stays there,
  // unlinked, until the index is freed.
  std::vector<TIndexRecord> loaded_;
  // The nodes handed over by InsertRecord.
  std::vector<std::unique_ptr<TIndexRecord>> inserted_;
};

}  // namespace bank
