#include "data/bank/item_index.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "data/bank/bank_files.h"
#include "platform/byte_writer.h"

namespace bank {

// 19 bytes of fields, the flags and the step to the next of the test: a
// million records take 24 MB. WordsOfFileRecord relies on the order.
static_assert(sizeof(TIndexRecord) == 24 && sizeof(TIndexRecordFields) == 24);
static_assert(offsetof(TIndexRecordFields, State) == 3 && offsetof(TIndexRecordFields, TextPos) == 4 &&
              offsetof(TIndexRecordFields, AnswerPos) == 8 && offsetof(TIndexRecordFields, Reserved) == 12 &&
              offsetof(TIndexRecordFields, NextInTestStep) == 20);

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

namespace {

// On a little-endian machine a record in memory is the file's 19 bytes with
// the flags put in after the third and the step to the next of the test
// after the last: three words, put together from three loads.
constexpr bool kRecordsAreFileWords = std::endian::native == std::endian::little;
using TRecordWords = std::array<std::uint64_t, 3>;

TRecordWords WordsOfFileRecord(const unsigned char* bytes, std::uint8_t state, std::int32_t step) {
  std::uint64_t head = 0;
  std::uint64_t middle = 0;
  std::uint32_t tail = 0;
  std::memcpy(&head, bytes, sizeof head);
  std::memcpy(&middle, bytes + 7, sizeof middle);
  std::memcpy(&tail, bytes + 15, sizeof tail);
  return {(head & 0xFF'FFFF) | std::uint64_t{state} << 24 | (head >> 24) << 32, middle,
          tail | std::uint64_t{static_cast<std::uint32_t>(step)} << 32};
}

// Writes the record of `words` at `place`. The record is an implicit-lifetime
// type, so it exists once its bytes are written.
void StoreRecord(TIndexRecord* place, const TRecordWords& words) {
  std::memcpy(static_cast<void*>(place), words.data(), sizeof words);
}

// Writes two neighbouring records, the first at a 16-byte boundary. Where the
// processor has them, with stores that bypass the cache: the block is larger
// than the cache and is not read again while it is filled, so the cache
// would only fetch each line before it is overwritten. StoreRecordsDone
// orders them before what follows.
void StoreTwoRecords(TIndexRecord* place, const TRecordWords& first, const TRecordWords& second) {
#if defined(__SSE2__)
  auto* const lines = reinterpret_cast<__m128i*>(place);
  _mm_stream_si128(lines, _mm_set_epi64x(static_cast<long long>(first[1]), static_cast<long long>(first[0])));
  _mm_stream_si128(lines + 1, _mm_set_epi64x(static_cast<long long>(second[0]), static_cast<long long>(first[2])));
  _mm_stream_si128(lines + 2, _mm_set_epi64x(static_cast<long long>(second[2]), static_cast<long long>(second[1])));
#else
  StoreRecord(place, first);
  StoreRecord(place + 1, second);
#endif
}

void StoreRecordsDone() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

}  // namespace

// Makes, at `place` in the block, the record of the file bytes at `bytes`
// the field by field way, where the words do not match the layout.
void TItemIndex::MakeFileRecord(TIndexRecord* place, const unsigned char* bytes, std::int32_t step) {
  const auto int32At = [bytes](std::size_t at) {
    return static_cast<std::int32_t>(std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
                                     std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24);
  };
  TIndexRecordFields fields{bytes[0],   bytes[1],   bytes[2], TIndexRecord::kLinkedFromFile,
                            int32At(3), int32At(7), {},       step};
  std::memcpy(fields.Reserved.data(), bytes + 11, fields.Reserved.size());
  std::construct_at(place, TIndexRecord::TFromFile(), fields);
}

// The records are trivially destroyed, so the block is only given back.
static_assert(std::is_trivially_destructible_v<TIndexRecord> && std::is_trivially_copyable_v<TIndexRecordFields>);
void TItemIndex::TBlockRelease::operator()(TIndexRecord* block) const { ::operator delete(block); }

void TItemIndex::AppendLoaded(const unsigned char* data, std::size_t count) {
  // The piece is walked backwards, so that each record's step to the next of
  // its test is known when the record is written, and no record is written
  // twice; only the last record of each test before the piece is linked
  // afterwards to the first of the piece.
  constexpr std::uint32_t kNone = UINT32_MAX;
  std::array<std::uint32_t, 256> nextOfTest;  // nearest one further on in the piece
  std::array<std::uint32_t, 256> lastOfTestInPiece;
  nextOfTest.fill(kNone);
  TIndexRecord* const block = loaded_.get();
  const auto first = static_cast<std::uint32_t>(loadedCount_);
  // The records are taken from the last one back: `at` is the place in the
  // block of the one at `bytes`.
  std::uint32_t at = first + static_cast<std::uint32_t>(count);
  const unsigned char* bytes = data + count * kIndexRecordSize;
  // Steps back one record; its step to the next of its test.
  const auto stepBack = [&] {
    --at;
    bytes -= kIndexRecordSize;
    const std::uint32_t next = std::exchange(nextOfTest[bytes[0]], at);
    if (next != kNone) return static_cast<std::int32_t>(next - at);
    lastOfTestInPiece[bytes[0]] = at;
    return std::int32_t{0};
  };
  if constexpr (kRecordsAreFileWords) {
    const auto wordsBack = [&] {
      const std::int32_t step = stepBack();
      return WordsOfFileRecord(bytes, TIndexRecord::kLinkedFromFile, step);
    };
    // Records are written in pairs that start at an even place of the
    // block, a 16-byte boundary; one whose partner is outside the piece is
    // written alone.
    static_assert(2 * sizeof(TIndexRecord) % 16 == 0 && __STDCPP_DEFAULT_NEW_ALIGNMENT__ % 16 == 0);
    if (at > first && at % 2 == 1) {
      const TRecordWords last = wordsBack();
      StoreRecord(block + at, last);
    }
    while (at >= first + 2) {
      const TRecordWords second = wordsBack();
      const TRecordWords firstOfPair = wordsBack();
      StoreTwoRecords(block + at, firstOfPair, second);
    }
    if (at > first) {
      const TRecordWords only = wordsBack();
      StoreRecord(block + at, only);
    }
    StoreRecordsDone();
  } else {
    while (at > first) {
      const std::int32_t step = stepBack();
      MakeFileRecord(block + at, bytes, step);
    }
  }
  for (std::size_t test = 0; test < nextOfTest.size(); ++test) {
    if (nextOfTest[test] == kNone) continue;
    TIndexRecord* const firstInPiece = block + nextOfTest[test];
    if (TIndexRecord* const before = lastOfTest_[test]) {
      before->NextInTestStep = static_cast<std::int32_t>(firstInPiece - before);
    } else {
      firstOfTest_[test] = firstInPiece;
    }
    lastOfTest_[test] = block + lastOfTestInPiece[test];
  }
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
