#include "bank/item_index.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "bank/bank_files.h"
#include "platform/byte_writer.h"

namespace bank {
namespace {

// The loop that fills the block decodes whole records only, each taken as
// its 19 bytes, so it reads the words directly rather than through a checked
// reader.
std::uint32_t Uint32Le(const unsigned char* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

std::int32_t Int32Le(const unsigned char* bytes) {
  return static_cast<std::int32_t>(std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                                   std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24);
}

}  // namespace

// 19 bytes of fields, the flags and the step to the next of the test: a
// million records take 24 MB.
static_assert(sizeof(TIndexRecord) == 24);

namespace {

// The links that a record cannot hold itself: to a record outside the
// loaded block, or past a deleted one. Kept for every index of the process
// alike, since a record is linked into one index only; never destroyed, so
// an index freed at exit finds it still there.
struct TFarLinks {
  std::unordered_map<const TIndexRecord*, TIndexRecord*> next;
  std::unordered_map<const TIndexRecord*, TIndexRecord*> nextInTest;
};

TFarLinks& FarLinks() {
  static TFarLinks* const links = new TFarLinks;
  return *links;
}

}  // namespace

TItemIndex::~TItemIndex() { FreeIndex(); }

TIndexRecord* TItemIndex::Next(const TIndexRecord* record) {
  if (record->Has(TIndexRecord::kNextAdjacent)) return const_cast<TIndexRecord*>(record + 1);
  return record->Has(TIndexRecord::kNextFar) ? FarLinks().next.at(record) : nullptr;
}

TIndexRecord* TItemIndex::NextInTest(const TIndexRecord* record) {
  if (record->NextInTestStep != 0) return const_cast<TIndexRecord*>(record + record->NextInTestStep);
  return record->Has(TIndexRecord::kNextInTestFar) ? FarLinks().nextInTest.at(record) : nullptr;
}

bool TItemIndex::InBlock(const TIndexRecord* record) const {
  // Compared as addresses: a record made elsewhere is never inside.
  const auto at = reinterpret_cast<std::uintptr_t>(record);
  const auto begin = reinterpret_cast<std::uintptr_t>(loaded_.get());
  return at >= begin && at < begin + loadedCount_ * sizeof(TIndexRecord);
}

void TItemIndex::SetNext(TIndexRecord* record, TIndexRecord* next) {
  if (record->Has(TIndexRecord::kNextFar)) {
    FarLinks().next.erase(record);
    --farLinks_;
  }
  record->Set(TIndexRecord::kNextFar, false);
  record->Set(TIndexRecord::kNextAdjacent, next != nullptr && InBlock(record) && InBlock(next) && next == record + 1);
  if (next != nullptr && !record->Has(TIndexRecord::kNextAdjacent)) {
    FarLinks().next[record] = next;
    record->Set(TIndexRecord::kNextFar, true);
    ++farLinks_;
  }
}

void TItemIndex::SetNextInTest(TIndexRecord* record, TIndexRecord* next) {
  if (record->Has(TIndexRecord::kNextInTestFar)) {
    FarLinks().nextInTest.erase(record);
    --farLinks_;
  }
  record->Set(TIndexRecord::kNextInTestFar, false);
  record->NextInTestStep = 0;
  if (next == nullptr) return;
  // Records of the block keep their file order, so a step inside it always
  // goes forward and fits.
  if (InBlock(record) && InBlock(next) && next > record) {
    record->NextInTestStep = static_cast<std::int32_t>(next - record);
  } else {
    FarLinks().nextInTest[record] = next;
    record->Set(TIndexRecord::kNextInTestFar, true);
    ++farLinks_;
  }
}

TIndexRecord::TIndexRecord(const TIndexRecord& other)
    : Test(other.Test),
      Kind(other.Kind),
      Points(other.Points),
      TextPos(other.TextPos),
      AnswerPos(other.AnswerPos),
      Reserved(other.Reserved) {}

void AppendRecordBytes(std::string& out, const TIndexRecord& record) {
  platform::AppendByte(out, record.Test);
  platform::AppendByte(out, record.Kind);
  platform::AppendByte(out, record.Points);
  platform::AppendInt32Le(out, record.TextPos);
  platform::AppendInt32Le(out, record.AnswerPos);
  platform::AppendBytes(out, record.Reserved);
}

// Only the index can make one.
struct TIndexRecord::TFromFile {
 private:
  friend class TItemIndex;
  TFromFile() = default;
};

// The first three fields are taken from one word, so that the compiler
// writes them and the state in one store.
TIndexRecord::TIndexRecord(const TFromFile&, const unsigned char* bytes)
    : Test(static_cast<std::uint8_t>(Uint32Le(bytes))),
      Kind(static_cast<std::uint8_t>(Uint32Le(bytes) >> 8)),
      Points(static_cast<std::uint8_t>(Uint32Le(bytes) >> 16)),
      State(kLinked | kNextAdjacent),
      TextPos(Int32Le(bytes + 3)),
      AnswerPos(Int32Le(bytes + 7)),
      NextInTestStep(0) {
  std::memcpy(Reserved.data(), bytes + 11, Reserved.size());
}

// The records are trivially destroyed, so the block is only given back.
static_assert(std::is_trivially_destructible_v<TIndexRecord>);
void TItemIndex::TBlockRelease::operator()(TIndexRecord* block) const { ::operator delete(block); }

void TItemIndex::AppendLoaded(const unsigned char* data, std::size_t count) {
  // Local copies, which the stores into the records cannot touch, so they
  // stay in registers and the cache line of the index.
  std::array<TIndexRecord*, 256> last = lastOfTest_;
  TIndexRecord* node = loaded_.get() + loadedCount_;
  for (const unsigned char* const end = data + count * kIndexRecordSize; data != end;
       data += kIndexRecordSize, ++node) {
    std::construct_at(node, TIndexRecord::TFromFile(), data);
    TIndexRecord*& lastOfTest = last[data[0]];
    if (lastOfTest) {
      lastOfTest->NextInTestStep = static_cast<std::int32_t>(node - lastOfTest);
    } else {
      firstOfTest_[data[0]] = node;
    }
    lastOfTest = node;
  }
  lastOfTest_ = last;
  loadedCount_ += count;
}

void TItemIndex::LoadIndex(const platform::DataFolder& folder) {
  FreeIndex();
  const std::string name(CurrentIndexFileName(folder));
  const auto size = folder.SizeOf(name);
  // Reserved exactly: the block never moves, so the nodes keep their
  // addresses. A file that grows while it is read is cut to that size.
  const std::size_t count = size && *size <= kMaxIndexFileSize ? static_cast<std::size_t>(*size) / kIndexRecordSize : 0;
  if (count > 0) loaded_.reset(static_cast<TIndexRecord*>(::operator new(count * sizeof(TIndexRecord))));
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
  if (loadStatus_ != platform::ReadStatus::kRead || loadedCount_ == 0) {
    const platform::ReadStatus status = loadStatus_;
    FreeIndex();  // a file that failed part-way gives no records at all
    loadStatus_ = status;
    loadedStamp_ = folder.StampOf(name);
    return;
  }
  TIndexRecord* const last = loaded_.get() + loadedCount_ - 1;
  last->Set(TIndexRecord::kNextAdjacent, false);
  head_ = loaded_.get();
  tail_ = last;
  count_ = loadedCount_;
  loadedStamp_ = folder.StampOf(name);
}

void TItemIndex::FreeIndex() {
  if (farLinks_ != 0) {
    TFarLinks& far = FarLinks();
    const auto forget = [&](const TIndexRecord& node) {
      if (node.Has(TIndexRecord::kNextFar)) far.next.erase(&node);
      if (node.Has(TIndexRecord::kNextInTestFar)) far.nextInTest.erase(&node);
    };
    for (std::size_t i = 0; i < loadedCount_; ++i) forget(loaded_.get()[i]);
    for (const auto& node : inserted_) forget(*node);
    farLinks_ = 0;
  }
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
  for (const TIndexRecord* node = head_; node; node = Next(node)) AppendRecordBytes(bytes, *node);
  return bytes;
}

bool TItemIndex::ChangedOnDisk(const platform::DataFolder& folder) const {
  return folder.StampOf(CurrentIndexFileName(folder)) != loadedStamp_;
}

bool TItemIndex::SaveIndex(platform::DataFolder& folder) const {
  if (!Readable()) return false;
  return folder.Replace(CurrentIndexFileName(folder), IndexBytes());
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

TIndexRecord* TItemIndex::Previous(const TIndexRecord* record) const {
  TIndexRecord* before = nullptr;
  for (TIndexRecord* node = head_; node && node != record; node = Next(node)) before = node;
  return before;
}

TIndexRecord* TItemIndex::PreviousInTest(const TIndexRecord* record) const {
  TIndexRecord* before = nullptr;
  for (TIndexRecord* node = firstOfTest_[record->Test]; node && node != record; node = NextInTest(node)) before = node;
  return before;
}

TIndexRecord* TItemIndex::PrevOfTest(const TIndexRecord* stop, std::uint8_t test) const {
  if (!Contains(stop)) return lastOfTest_[test];
  if (stop->Test == test) return PreviousInTest(stop);
  // The last record of `test` on the way from the head to `stop`.
  TIndexRecord* last = nullptr;
  for (TIndexRecord* node = head_; node && node != stop; node = Next(node))
    if (node->Test == test) last = node;
  return last;
}

TIndexRecord* TItemIndex::InsertRecord(std::unique_ptr<TIndexRecord> record, const TIndexRecord* following) {
  if (!record) return nullptr;
  TIndexRecord* node = record.get();
  node->Set(TIndexRecord::kMadeByEditor, true);
  inserted_.push_back(std::move(record));
  LinkBefore(node, Contains(following) ? const_cast<TIndexRecord*>(following) : nullptr);
  return node;
}

void TItemIndex::DeleteRecord(TIndexRecord*& record) {
  if (!Contains(record)) return;
  TIndexRecord* const after = NextInTest(record);
  TIndexRecord* const replacement = after ? after : PreviousInTest(record);
  Unlink(record);
  Release(record);
  record = replacement;
}

// Links `record` in front of `following`, or at the end when that is nullptr.
void TItemIndex::LinkBefore(TIndexRecord* record, TIndexRecord* following) {
  // Its place in the chain of its test: after the nearest record of the same
  // test in front of it.
  TIndexRecord* const beforeInTest = PrevOfTest(following, record->Test);
  TIndexRecord* const afterInTest = beforeInTest ? NextInTest(beforeInTest) : firstOfTest_[record->Test];
  SetNextInTest(record, afterInTest);
  if (beforeInTest) {
    SetNextInTest(beforeInTest, record);
  } else {
    firstOfTest_[record->Test] = record;
  }
  if (!afterInTest) lastOfTest_[record->Test] = record;

  TIndexRecord* const before = following ? Previous(following) : tail_;
  SetNext(record, following);
  if (before) {
    SetNext(before, record);
  } else {
    head_ = record;
  }
  if (!following) tail_ = record;

  record->Set(TIndexRecord::kLinked, true);
  ++count_;
}

void TItemIndex::Unlink(TIndexRecord* record) {
  TIndexRecord* const before = Previous(record);
  TIndexRecord* const after = Next(record);
  if (before) {
    SetNext(before, after);
  } else {
    head_ = after;
  }
  if (!after) tail_ = before;

  TIndexRecord* const beforeInTest = PreviousInTest(record);
  TIndexRecord* const afterInTest = NextInTest(record);
  if (beforeInTest) {
    SetNextInTest(beforeInTest, afterInTest);
  } else {
    firstOfTest_[record->Test] = afterInTest;
  }
  if (!afterInTest) lastOfTest_[record->Test] = beforeInTest;

  SetNext(record, nullptr);
  SetNextInTest(record, nullptr);
  record->Set(TIndexRecord::kLinked, false);
  --count_;
}

// Frees an inserted node now; a node of the loaded block is freed with the
// block.
void TItemIndex::Release(TIndexRecord* record) {
  if (!record->Has(TIndexRecord::kMadeByEditor)) return;
  for (auto& owned : inserted_) {
    if (owned.get() != record) continue;
    owned = std::move(inserted_.back());
    inserted_.pop_back();
    return;
  }
}

}  // namespace bank
