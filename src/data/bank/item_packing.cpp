#include "data/bank/item_packing.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

struct TPackedBank {
  std::string Text;   // the new text file
  std::string Index;  // the new index file
  // The new TextPos and AnswerPos of every record, in index order.
  std::vector<std::pair<std::int32_t, std::int32_t>> Positions;
};

// Copies the live blocks of every record, chosen by its own kind, into a new
// text file. Nothing when the new file would be too big for the positions.
std::optional<TPackedBank> BuildPackedBank(const TItemIndex& index, std::string_view oldText) {
  TPackedBank packed;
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
// first: while `VOData.$$$` is still there, the folder reads as the old bank.
bool Abandon(platform::TDataFolder& folder) {
  if (folder.Remove(kNewIndexFileName)) folder.Remove(kNewTextFileName);
  return false;
}

// An empty index leaves nothing to keep: the index is written empty first,
// so the folder holds a whole (empty) bank before the text file goes.
bool PackEmptyBank(platform::TDataFolder& folder, const TItemIndex& index) {
  return index.SaveIndex(folder) && folder.Remove(kTextFileName);
}

}  // namespace

bool RecoverInterruptedPacking(platform::TDataFolder& folder) {
  if (folder.Exists(kNewTextFileName)) return folder.Remove(kNewIndexFileName) && folder.Remove(kNewTextFileName);
  if (folder.Exists(kNewIndexFileName)) return folder.Rename(kNewIndexFileName, kIndexFileName);
  return true;
}

bool PackItemTexts(platform::TDataFolder& folder, TItemIndex& index) {
  // An index that could not be read is no empty bank: packing it would
  // throw every item text away.
  if (!index.Readable()) return false;
  if (!RecoverInterruptedPacking(folder)) return false;
  if (index.Empty()) return PackEmptyBank(folder, index);

  const auto oldText = folder.ReadAll(kTextFileName, kMaxTextFileSize);
  // A text file that is there but cannot be read must not be packed to nothing.
  if (!oldText.Usable()) return false;
  auto packed = BuildPackedBank(index, oldText ? std::string_view(*oldText) : std::string_view());
  if (!packed) return false;

  if (!folder.Replace(kNewTextFileName, packed->Text)) return Abandon(folder);
  if (!folder.Replace(kNewIndexFileName, packed->Index)) return Abandon(folder);
  if (!folder.Rename(kNewTextFileName, kTextFileName)) return Abandon(folder);

  // The new text file is the bank's now; the records follow it.
  std::size_t i = 0;
  for (TIndexRecord* node = index.Head(); node; node = TItemIndex::Next(node), ++i) {
    node->TextPos = packed->Positions[i].first;
    node->AnswerPos = packed->Positions[i].second;
  }
  // Should this rename fail, `Indexes.$$$` stays the current index file.
  folder.Rename(kNewIndexFileName, kIndexFileName);
  return true;
}

}  // namespace bank
