#include "bank/item_index.h"

#include <utility>

#include "bank/bank_files.h"

namespace bank {
namespace {

std::int32_t Int32Le(const unsigned char* bytes) {
  return static_cast<std::int32_t>(std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                                   std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24);
}

void AppendInt32Le(std::string& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(bits >> shift & 0xFF));
}

}  // namespace

// 20 bytes of fields and flags, then the four links: a million records take
// 56 MB.
static_assert(sizeof(TIndexRecord) == 24 + 4 * sizeof(TIndexRecord*));

TIndexRecord::TIndexRecord(const TIndexRecord& other)
    : Test(other.Test),
      Kind(other.Kind),
      Points(other.Points),
      TextPos(other.TextPos),
      AnswerPos(other.AnswerPos),
      Reserved(other.Reserved) {}

void AppendRecordBytes(std::string& out, const TIndexRecord& record) {
  out.push_back(static_cast<char>(record.Test));
  out.push_back(static_cast<char>(record.Kind));
  out.push_back(static_cast<char>(record.Points));
  AppendInt32Le(out, record.TextPos);
  AppendInt32Le(out, record.AnswerPos);
  for (const std::uint8_t byte : record.Reserved) out.push_back(static_cast<char>(byte));
}

void TItemIndex::LoadIndex(const platform::DataFolder& folder) {
  FreeIndex();
  const auto bytes = folder.ReadAll(CurrentIndexFileName(folder), kMaxIndexFileSize);
  loadStatus_ = bytes.status;
  if (!bytes) return;
  const std::size_t count = bytes->size() / kIndexRecordSize;
  // Reserved exactly: the block never moves, so the nodes keep their addresses.
  loaded_.reserve(count);
  const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
  TIndexRecord* last = nullptr;
  for (std::size_t i = 0; i < count; ++i, data += kIndexRecordSize) {
    TIndexRecord& node = loaded_.emplace_back(data[0], data[1]);
    node.Points = data[2];
    node.TextPos = Int32Le(data + 3);
    node.AnswerPos = Int32Le(data + 7);
    for (std::size_t k = 0; k < node.Reserved.size(); ++k) node.Reserved[k] = data[11 + k];
    node.Linked = 1;
    node.PrevNode = last;
    if (last) {
      last->NextNode = &node;
    } else {
      head_ = &node;
    }
    last = &node;
    TIndexRecord*& lastOfTest = lastOfTest_[node.Test];
    node.PrevInTest = lastOfTest;
    if (lastOfTest) {
      lastOfTest->NextInTest = &node;
    } else {
      firstOfTest_[node.Test] = &node;
    }
    lastOfTest = &node;
  }
  tail_ = last;
  count_ = count;
}

void TItemIndex::FreeIndex() {
  head_ = tail_ = nullptr;
  firstOfTest_.fill(nullptr);
  lastOfTest_.fill(nullptr);
  count_ = 0;
  loaded_.clear();
  loaded_.shrink_to_fit();
  inserted_.clear();
}

std::string TItemIndex::IndexBytes() const {
  std::string bytes;
  bytes.reserve(count_ * kIndexRecordSize);
  for (const TIndexRecord* node = head_; node; node = node->NextNode) AppendRecordBytes(bytes, *node);
  return bytes;
}

bool TItemIndex::SaveIndex(platform::DataFolder& folder) const {
  if (!Readable()) return false;
  return folder.Replace(CurrentIndexFileName(folder), IndexBytes());
}

TIndexRecord* TItemIndex::FirstOfTest(std::uint8_t test) const { return firstOfTest_[test]; }

TIndexRecord* TItemIndex::NthOfTest(std::uint8_t test, std::uint16_t position) const {
  TIndexRecord* node = firstOfTest_[test];
  for (std::uint16_t step = 0; node && step < position; ++step) node = node->NextInTest;
  return node;
}

TIndexRecord* TItemIndex::NextOfTest(const TIndexRecord* record) const {
  return Contains(record) ? record->NextInTest : nullptr;
}

TIndexRecord* TItemIndex::PrevOfTest(const TIndexRecord* stop, std::uint8_t test) const {
  if (!Contains(stop)) return lastOfTest_[test];
  if (stop->Test == test) return stop->PrevInTest;
  for (TIndexRecord* node = stop->PrevNode; node; node = node->PrevNode)
    if (node->Test == test) return node;
  return nullptr;
}

TIndexRecord* TItemIndex::InsertRecord(std::unique_ptr<TIndexRecord> record, const TIndexRecord* following) {
  if (!record) return nullptr;
  TIndexRecord* node = record.get();
  node->MadeByEditor = 1;
  node->InsertedSlot = static_cast<std::uint32_t>(inserted_.size());
  inserted_.push_back(std::move(record));
  LinkBefore(node, Contains(following) ? const_cast<TIndexRecord*>(following) : nullptr);
  return node;
}

void TItemIndex::DeleteRecord(TIndexRecord*& record) {
  if (!Contains(record)) return;
  TIndexRecord* replacement = record->NextInTest ? record->NextInTest : record->PrevInTest;
  Unlink(record);
  Release(record);
  record = replacement;
}

// Links `record` in front of `following`, or at the end when that is nullptr.
void TItemIndex::LinkBefore(TIndexRecord* record, TIndexRecord* following) {
  // Its place in the chain of its test: after the nearest record of the same
  // test in front of it, found before the record itself is in the way.
  TIndexRecord*& firstOfTest = firstOfTest_[record->Test];
  TIndexRecord* beforeInTest = PrevOfTest(following, record->Test);
  TIndexRecord* afterInTest = beforeInTest ? beforeInTest->NextInTest : firstOfTest;
  record->PrevInTest = beforeInTest;
  record->NextInTest = afterInTest;
  (beforeInTest ? beforeInTest->NextInTest : firstOfTest) = record;
  (afterInTest ? afterInTest->PrevInTest : lastOfTest_[record->Test]) = record;

  TIndexRecord* before = following ? following->PrevNode : tail_;
  record->PrevNode = before;
  record->NextNode = following;
  (before ? before->NextNode : head_) = record;
  (following ? following->PrevNode : tail_) = record;

  record->Linked = 1;
  ++count_;
}

void TItemIndex::Unlink(TIndexRecord* record) {
  (record->PrevNode ? record->PrevNode->NextNode : head_) = record->NextNode;
  (record->NextNode ? record->NextNode->PrevNode : tail_) = record->PrevNode;
  (record->PrevInTest ? record->PrevInTest->NextInTest : firstOfTest_[record->Test]) = record->NextInTest;
  (record->NextInTest ? record->NextInTest->PrevInTest : lastOfTest_[record->Test]) = record->PrevInTest;
  record->PrevNode = record->NextNode = record->PrevInTest = record->NextInTest = nullptr;
  record->Linked = 0;
  --count_;
}

// Frees an inserted node now; a node of the loaded block is freed with the
// block.
void TItemIndex::Release(TIndexRecord* record) {
  if (!record->MadeByEditor) return;
  const std::uint32_t slot = record->InsertedSlot;
  if (slot + 1 != inserted_.size()) {
    inserted_[slot] = std::move(inserted_.back());
    inserted_[slot]->InsertedSlot = slot;
  }
  inserted_.pop_back();
}

}  // namespace bank
