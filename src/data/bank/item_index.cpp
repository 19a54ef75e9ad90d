#include "data/bank/item_index.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "data/bank/bank_creation.h"
#include "data/bank/bank_files.h"
#include "platform/byte_writer.h"
#include "platform/page_population.h"

namespace bank {
namespace {

std::int32_t Int32At(const unsigned char* bytes) {
  return static_cast<std::int32_t>(std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                                   std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24);
}

std::array<std::uint8_t, 8> ReservedAt(const unsigned char* bytes) {
  std::array<std::uint8_t, 8> reserved;
  std::memcpy(reserved.data(), bytes, reserved.size());
  return reserved;
}

}  // namespace

TIndexRecord::TIndexRecord(const unsigned char* fileBytes, TIndexRecord* next)
    : Test(fileBytes[0]),
      Kind(fileBytes[1]),
      Points(fileBytes[2]),
      TextPos(Int32At(fileBytes + 3)),
      AnswerPos(Int32At(fileBytes + 7)),
      Reserved(ReservedAt(fileBytes + 11)),
      linked_(true),
      next_(next) {}

void AppendRecordBytes(std::string& out, const TIndexRecord& record) {
  platform::AppendByte(out, record.Test);
  platform::AppendByte(out, record.Kind);
  platform::AppendByte(out, record.Points);
  platform::AppendInt32Le(out, record.TextPos);
  platform::AppendInt32Le(out, record.AnswerPos);
  platform::AppendBytes(out, record.Reserved);
}

TItemIndex::~TItemIndex() = default;

TIndexRecord* TItemIndex::NextInTest(const TIndexRecord* record) {
  TIndexRecord* node = record->next_;
  while (node && node->Test != record->Test) node = node->next_;
  return node;
}

void TItemIndex::Append(TIndexRecord* record) {
  if (tail_) {
    tail_->next_ = record;
  } else {
    head_ = record;
  }
  tail_ = record;
  if (!firstOfTest_[record->Test]) firstOfTest_[record->Test] = record;
  lastOfTest_[record->Test] = record;
  record->linked_ = true;
  ++count_;
}

// The records are trivially destroyed, so the block is only given back.
static_assert(std::is_trivially_destructible_v<TIndexRecord>);
void TItemIndex::TBlockRelease::operator()(TIndexRecord* block) const { ::operator delete(block); }

void TItemIndex::AppendLoaded(const unsigned char* bytes, std::size_t count) {
  // Kept in locals while the records are made, which the stores into the
  // records cannot touch.
  TIndexRecord* const end = loaded_.get() + loadedCount_ + count;
  std::array<TIndexRecord*, 256> lastOfTest = lastOfTest_;
  for (TIndexRecord* place = loaded_.get() + loadedCount_; place != end; ++place, bytes += kIndexRecordSize) {
    // Each links to the place after it, where the next record of the file
    // is made; LoadIndex ends the list at the last one.
    TIndexRecord* const record = ::new (place) TIndexRecord(bytes, place + 1);
    TIndexRecord*& lastOfItsTest = lastOfTest[record->Test];
    if (!lastOfItsTest) firstOfTest_[record->Test] = record;
    lastOfItsTest = record;
  }
  lastOfTest_ = lastOfTest;
  loadedCount_ += count;
}

void TItemIndex::LoadIndex(const platform::TDataFolder& folder) {
  FreeIndex();
  const std::string name(CurrentIndexFileName(folder));
  const auto size = folder.SizeOf(name);
  // Made for all records at once: the block never moves, so the nodes keep
  // their addresses. A file that grows while it is read is cut to that size.
  const std::size_t count = size && *size <= kMaxIndexFileSize ? static_cast<std::size_t>(*size) / kIndexRecordSize : 0;
  if (count > 0) {
    const std::size_t bytes = count * sizeof(TIndexRecord);
    void* const block = ::operator new(bytes);
    // The block is written whole right away; most of zunta's start-up with a
    // large bank went to its pages' faults.
    platform::PopulatePages(block, bytes);
    loaded_.reset(static_cast<TIndexRecord*>(block));
  }
  // The file is read piece by piece; a record cut by the end of a piece is
  // put together in `carried`.
  std::array<unsigned char, kIndexRecordSize> carried{};
  std::size_t carriedBytes = 0;
  loadStatus_ = folder.ReadInPieces(
      name,
      [&](std::string_view piece) {
        const auto* data = reinterpret_cast<const unsigned char*>(piece.data());
        std::size_t left = piece.size();
        if (carriedBytes > 0) {
          const std::size_t taken = std::min(left, kIndexRecordSize - carriedBytes);
          std::memcpy(carried.data() + carriedBytes, data, taken);
          carriedBytes += taken;
          data += taken;
          left -= taken;
          if (carriedBytes < kIndexRecordSize) return true;
          if (loadedCount_ == count) return false;
          AppendLoaded(carried.data(), 1);
          carriedBytes = 0;
        }
        const std::size_t whole = std::min(left / kIndexRecordSize, count - loadedCount_);
        AppendLoaded(data, whole);
        if (loadedCount_ == count) return false;
        data += whole * kIndexRecordSize;
        left -= whole * kIndexRecordSize;
        std::memcpy(carried.data(), data, left);
        carriedBytes = left;
        return true;
      },
      kMaxIndexFileSize);
  if (loadStatus_ != platform::TReadStatus::kRead) {
    const platform::TReadStatus status = loadStatus_;
    FreeIndex();  // a file that failed part-way gives no records at all
    loadStatus_ = status;
  } else if (loadedCount_ > 0) {
    head_ = loaded_.get();
    tail_ = head_ + loadedCount_ - 1;
    tail_->next_ = nullptr;
    count_ = loadedCount_;
  }
  loadedStamp_ = folder.StampOf(name);
}

void TItemIndex::FreeIndex() {
  head_ = tail_ = nullptr;
  firstOfTest_.fill(nullptr);
  lastOfTest_.fill(nullptr);
  count_ = 0;
  loaded_.reset();
  loadedCount_ = 0;
  inserted_.clear();
}

std::string TItemIndex::IndexBytes() const {
  std::string bytes;
  bytes.reserve(count_ * kIndexRecordSize);
  for (const TIndexRecord* node = head_; node; node = node->next_) AppendRecordBytes(bytes, *node);
  return bytes;
}

bool TItemIndex::ChangedOnDisk(const platform::TDataFolder& folder) const {
  return folder.StampOf(CurrentIndexFileName(folder)) != loadedStamp_;
}

bool TItemIndex::SaveIndex(platform::TDataFolder& folder) const {
  if (!Readable()) return false;
  const std::string_view name = CurrentIndexFileName(folder);
  if (!MayCreateBankFile(folder, name)) return false;
  return folder.Replace(name, IndexBytes());
}

TIndexRecord* TItemIndex::FirstOfTest(std::uint8_t test) const { return firstOfTest_[test]; }

TIndexRecord* TItemIndex::NthOfTest(std::uint8_t test, std::uint16_t position) const {
  TIndexRecord* node = firstOfTest_[test];
  for (std::uint16_t step = 0; node && step < position; ++step) node = NextInTest(node);
  return node;
}

TIndexRecord* TItemIndex::NextOfTest(const TIndexRecord* record) const {
  return Contains(record) ? NextInTest(record) : nullptr;
}

TItemIndex::TInFront TItemIndex::InFrontOf(const TIndexRecord* stop, std::uint8_t test) const {
  TInFront inFront;
  for (TIndexRecord* node = head_; node && node != stop; node = node->next_) {
    inFront.Last = node;
    if (node->Test == test) inFront.LastOfTest = node;
  }
  return inFront;
}

TIndexRecord* TItemIndex::PrevOfTest(const TIndexRecord* stop, std::uint8_t test) const {
  if (!Contains(stop)) return lastOfTest_[test];
  return InFrontOf(stop, test).LastOfTest;
}

TIndexRecord* TItemIndex::InsertRecord(std::unique_ptr<TIndexRecord> record, const TIndexRecord* following) {
  if (!record) return nullptr;
  TIndexRecord* node = record.get();
  node->madeByEditor_ = true;
  inserted_.push_back(std::move(record));
  LinkBefore(node, Contains(following) ? const_cast<TIndexRecord*>(following) : nullptr);
  return node;
}

void TItemIndex::DeleteRecord(TIndexRecord*& record) {
  if (!Contains(record)) return;
  const TInFront inFront = InFrontOf(record, record->Test);
  TIndexRecord* const after = NextInTest(record);
  TIndexRecord* const replacement = after ? after : inFront.LastOfTest;
  Unlink(record, inFront);
  Release(record);
  record = replacement;
}

// Links `record` in front of `following`, or at the end when that is nullptr.
void TItemIndex::LinkBefore(TIndexRecord* record, TIndexRecord* following) {
  if (!following) return Append(record);
  const std::uint8_t test = record->Test;
  const TInFront inFront = InFrontOf(following, test);
  // First of its test when none of the test lies in front of it, last when
  // none lies behind.
  if (!inFront.LastOfTest) firstOfTest_[test] = record;
  if (inFront.LastOfTest == lastOfTest_[test]) lastOfTest_[test] = record;
  record->next_ = following;
  if (inFront.Last) {
    inFront.Last->next_ = record;
  } else {
    head_ = record;
  }
  record->linked_ = true;
  ++count_;
}

void TItemIndex::Unlink(TIndexRecord* record, const TInFront& inFront) {
  const std::uint8_t test = record->Test;
  if (firstOfTest_[test] == record) firstOfTest_[test] = NextInTest(record);
  if (lastOfTest_[test] == record) lastOfTest_[test] = inFront.LastOfTest;
  if (inFront.Last) {
    inFront.Last->next_ = record->next_;
  } else {
    head_ = record->next_;
  }
  if (tail_ == record) tail_ = inFront.Last;
  record->next_ = nullptr;
  record->linked_ = false;
  --count_;
}

// Frees an inserted node now; a node of the loaded block is freed with the
// block.
void TItemIndex::Release(TIndexRecord* record) {
  if (!record->madeByEditor_) return;
  for (auto& owned : inserted_) {
    if (owned.get() != record) continue;
    owned = std::move(inserted_.back());
    inserted_.pop_back();
    return;
  }
}

}  // namespace bank
