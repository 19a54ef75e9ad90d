// The item index: the bank's table of contents, one record per item, in the
// order of `Indexes.Dat`. The items of test t are the records whose `Test` is
// t, in that order.
//
// The index is read whole when the program starts and written back whole
// after every change. Its records form a singly linked list in file order;
// for each test number the index knows the first and the last record, so
// asking whether a test has items, or adding one at its end, walks nothing,
// and a walk through a test steps over the records of other tests that lie
// between its own.
//
// Ownership: the index owns every node linked into it. A node made by an
// editor (`std::make_unique<TIndexRecord>(test, kind)`) is the editor's until
// `InsertRecord` takes it; `DeleteRecord` and `FreeIndex` release nodes. A
// pointer to a linked node stays valid, wherever other nodes are inserted or
// deleted, until that node itself is deleted or the index is freed.
//
// The nodes handed to an index are its own or ones never inserted, never the
// nodes of another index.
//
// Threads: an index is used by one thread at a time. It may pass from one
// thread to another where the two are ordered, as a thread that loads it and
// hands it over through a future's result is (the program loads its index
// while the window opens). Indexes share nothing, so different indexes may be
// used on different threads at the same time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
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

// One record: the 19 bytes of the file (test, kind, points, two
// little-endian signed 32-bit positions into the text file, 8 reserved bytes
// that are kept as read) plus the link of the index. The test number is
// fixed when the node is made, since the index files the node under it.
class TIndexRecord {
 public:
  // A new record of `test` and `kind`; every other field is zero.
  explicit TIndexRecord(std::uint8_t test, std::uint8_t kind = kMessageItem) : Test(test), Kind(kind) {}
  // A copy holds the same fields and is not linked anywhere.
  TIndexRecord(const TIndexRecord& other)
      : Test(other.Test),
        Kind(other.Kind),
        Points(other.Points),
        TextPos(other.TextPos),
        AnswerPos(other.AnswerPos),
        Reserved(other.Reserved) {}
  TIndexRecord& operator=(const TIndexRecord&) = delete;

  const std::uint8_t Test;
  std::uint8_t Kind = kMessageItem;
  std::uint8_t Points = 0;
  std::int32_t TextPos = 0;
  std::int32_t AnswerPos = 0;
  std::array<std::uint8_t, 8> Reserved{};

 private:
  friend class TItemIndex;
  // The record of 19 file bytes, linked into the index that reads them.
  TIndexRecord(const unsigned char* fileBytes, TIndexRecord* next);

  bool linked_ = false;
  bool madeByEditor_ = false;  // rather than read from the file
  TIndexRecord* next_ = nullptr;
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
  void LoadIndex(const platform::TDataFolder& folder);
  // False when the index file was there but could not be read: the empty
  // index in memory is only a stand-in, and SaveIndex refuses to replace it.
  bool Readable() const {
    return loadStatus_ == platform::TReadStatus::kRead || loadStatus_ == platform::TReadStatus::kMissing;
  }
  platform::TReadStatus LoadStatus() const { return loadStatus_; }
  // True when the index file is no longer the one last loaded: a teacher
  // on another PC saved the bank or packed it since.
  bool ChangedOnDisk(const platform::TDataFolder& folder) const;
  // Releases every node; the index is empty afterwards.
  void FreeIndex();
  // Writes the bytes of every record, in order, as the bank's index file,
  // replacing it atomically. False when that failed: the file on disk is then
  // the one that was there before, and the index in memory is unchanged.
  // Always false for an index whose file could not be read, and for a new
  // index file this account may not make (bank_creation.h).
  bool SaveIndex(platform::TDataFolder& folder) const;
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
  static TIndexRecord* Next(const TIndexRecord* record) { return record->next_; }
  // True when `record` is linked into an index.
  static bool Contains(const TIndexRecord* record) { return record && record->linked_; }
  std::size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }

 private:
  // The records in front of `stop` (all of them when it is nullptr): the
  // last one, and the last one of `test`. Both are found by walking from
  // the head, as the links point one way only.
  struct TInFront {
    TIndexRecord* Last = nullptr;
    TIndexRecord* LastOfTest = nullptr;
  };
  TInFront InFrontOf(const TIndexRecord* stop, std::uint8_t test) const;
  // The next record of the same test after `record`, walking on in file order.
  static TIndexRecord* NextInTest(const TIndexRecord* record);
  // Makes the records of `count` file records at `bytes` in the block, after
  // those made so far.
  void AppendLoaded(const unsigned char* bytes, std::size_t count);
  // Links `record` at the end.
  void Append(TIndexRecord* record);
  void LinkBefore(TIndexRecord* record, TIndexRecord* following);
  void Unlink(TIndexRecord* record, const TInFront& inFront);
  void Release(TIndexRecord* record);

  TIndexRecord* head_ = nullptr;
  TIndexRecord* tail_ = nullptr;
  std::array<TIndexRecord*, 256> firstOfTest_{};
  std::array<TIndexRecord*, 256> lastOfTest_{};
  std::size_t count_ = 0;
  platform::TReadStatus loadStatus_ = platform::TReadStatus::kMissing;
  std::optional<platform::TFileStamp> loadedStamp_;
  // The nodes read from the file, in one block made for all of them at once,
  // so that it never moves; a deleted one stays there, unlinked, until the
  // index is freed.
  struct TBlockRelease {
    void operator()(TIndexRecord* block) const;
  };
  std::unique_ptr<TIndexRecord, TBlockRelease> loaded_;
  std::size_t loadedCount_ = 0;
  // The nodes handed over by InsertRecord, each where its maker put it.
  std::vector<std::unique_ptr<TIndexRecord>> inserted_;
};

}  // namespace bank
