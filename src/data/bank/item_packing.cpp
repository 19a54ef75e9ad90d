#include "data/bank/item_packing.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/bank/bank_creation.h"
#include "data/bank/bank_editing.h"
#include "data/bank/bank_files.h"
#include "data/bank/text_blocks.h"

namespace bank {
namespace {

// The bytes of `file` from `position` on, up to `reach` of them; empty for a
// position outside the file.
std::string_view BytesAt(std::string_view file, std::int32_t position, std::size_t reach) {
  if (position < 0 || static_cast<std::size_t>(position) >= file.size()) return {};
  return file.substr(static_cast<std::size_t>(position), reach);
}

// The TextPos and AnswerPos of every record, in index order.
using TPositions = std::vector<std::pair<std::int32_t, std::int32_t>>;

struct TPackedBank {
  std::string Text;      // the new text file
  std::string Index;     // the new index file
  TPositions Positions;  // the new ones
};

// Copies the live blocks of every record, chosen by its own kind, into a new
// text file. Nothing when the new file would be too big for the positions.
std::optional<TPackedBank> BuildPackedBank(const TItemIndex& index, std::string_view oldText) {
  TPackedBank packed;
  // The live blocks are seldom more than the old file: room for them at
  // once, so that the text is never copied as it grows.
  packed.Text.reserve(oldText.size());
  packed.Index.reserve(index.Count() * kIndexRecordSize);
  packed.Positions.reserve(index.Count());
  constexpr auto kMaxPosition = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
  for (const TIndexRecord* node = index.Head(); node; node = TItemIndex::Next(node)) {
    TIndexRecord moved(*node);
    moved.TextPos = static_cast<std::int32_t>(packed.Text.size());
    CopyTextBlock(packed.Text, BytesAt(oldText, node->TextPos, kTextBlockReach));
    if (node->Kind == kChoiceItem || node->Kind == kFixedAnswerItem) {
      if (packed.Text.size() > kMaxPosition) return std::nullopt;
      moved.AnswerPos = static_cast<std::int32_t>(packed.Text.size());
      if (node->Kind == kChoiceItem) {
        CopyTextBlock(packed.Text, BytesAt(oldText, node->AnswerPos, kTextBlockReach));
      } else {
        CopyAnswerString(packed.Text, BytesAt(oldText, node->AnswerPos, kAnswerStringReach));
      }
    }
    if (packed.Text.size() > kMaxPosition) return std::nullopt;
    AppendRecordBytes(packed.Index, moved);
    packed.Positions.emplace_back(moved.TextPos, moved.AnswerPos);
  }
  return packed;
}

// Gives up a packing before the text file was switched. `Indexes.$$$` goes
// first: while `VOData.$$$` is still there, the folder reads as the old bank,
// so a removal that fails leaves no mix either.
TPackOutcome Abandon(platform::TDataFolder& folder) {
  if (folder.Remove(kNewIndexFileName)) folder.Remove(kNewTextFileName);
  return TPackOutcome::kNotPacked;
}

// An empty index leaves nothing to keep: the index is written empty first,
// so the folder holds a whole (empty) bank before the text file goes.
TPackOutcome PackEmptyBank(platform::TDataFolder& folder, const TItemIndex& index) {
  if (!index.SaveIndex(folder)) return TPackOutcome::kNotPacked;
  // A text file that stays is dead space under the empty index.
  return folder.Remove(kTextFileName) ? TPackOutcome::kPacked : TPackOutcome::kNotPacked;
}

TPositions PositionsOf(const TItemIndex& index) {
  TPositions positions;
  positions.reserve(index.Count());
  for (const TIndexRecord* node = index.Head(); node; node = TItemIndex::Next(node))
    positions.emplace_back(node->TextPos, node->AnswerPos);
  return positions;
}

void SetPositions(TItemIndex& index, const TPositions& positions) {
  std::size_t i = 0;
  for (TIndexRecord* node = index.Head(); node; node = TItemIndex::Next(node), ++i) {
    node->TextPos = positions[i].first;
    node->AnswerPos = positions[i].second;
  }
}

// The text file is the packed one; the index follows it. Every way the
// rename can fail leaves a bank that reads whole, and says which.
TPackOutcome SwitchIndex(platform::TDataFolder& folder, TItemIndex& index, std::string_view oldText,
                         const TPositions& oldPositions) {
  if (folder.Rename(kNewIndexFileName, kIndexFileName)) return TPackOutcome::kPacked;
  // Still there: it is the bank's index (bank_files.h) until the switch ends.
  if (folder.Exists(kNewIndexFileName)) return TPackOutcome::kIndexPending;
  // Gone: the packed index is written whole from memory.
  if (index.SaveIndex(folder)) return TPackOutcome::kIndexRewritten;
  // The old index is the one on disk: the old text file goes back under it.
  SetPositions(index, oldPositions);
  return folder.Replace(kTextFileName, oldText) ? TPackOutcome::kNotPacked : TPackOutcome::kBroken;
}

}  // namespace

bool RecoverInterruptedPacking(platform::TDataFolder& folder) {
  // A teacher who holds the bank may be packing it right now: the files of
  // a packing under way are not leftovers.
  const auto bank = folder.Lock(kBankLock, platform::TLockKind::kExclusive, platform::TLockWait::kTry);
  if (!bank) return false;
  if (folder.Exists(kNewTextFileName)) return folder.Remove(kNewIndexFileName) && folder.Remove(kNewTextFileName);
  if (folder.Exists(kNewIndexFileName)) return folder.Rename(kNewIndexFileName, kIndexFileName);
  return true;
}

TPackOutcome PackItemTexts(platform::TDataFolder& folder, TItemIndex& index) {
  // An index that could not be read is no empty bank: packing it would
  // throw every item text away.
  if (!index.Readable()) return TPackOutcome::kNotPacked;
  // The packed files are new ones, made by whoever packs.
  if (!MayCreateBankFile(folder, kNewTextFileName)) return TPackOutcome::kNotPacked;
  // The bank stays ours until the switch is over, so that no start-up takes
  // the new files for leftovers.
  const auto bank = folder.Lock(kBankLock, platform::TLockKind::kExclusive, platform::TLockWait::kTry);
  if (!bank || !RecoverInterruptedPacking(folder)) return TPackOutcome::kNotPacked;
  if (index.Empty()) return PackEmptyBank(folder, index);

  const auto oldText = folder.ReadAll(kTextFileName, kMaxTextFileSize);
  // A text file that is there but cannot be read must not be packed to nothing.
  if (!oldText.Usable()) return TPackOutcome::kNotPacked;
  auto packed = BuildPackedBank(index, oldText ? std::string_view(*oldText) : std::string_view());
  if (!packed) return TPackOutcome::kNotPacked;

  if (!folder.Replace(kNewTextFileName, packed->Text)) return Abandon(folder);
  if (!folder.Replace(kNewIndexFileName, packed->Index)) return Abandon(folder);
  if (!folder.Rename(kNewTextFileName, kTextFileName)) return Abandon(folder);

  // The new text file is the bank's now; the records follow it.
  const auto oldPositions = PositionsOf(index);
  SetPositions(index, packed->Positions);
  return SwitchIndex(folder, index, oldText.Bytes, oldPositions);
}

}  // namespace bank
