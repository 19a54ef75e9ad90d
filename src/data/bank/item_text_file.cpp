/*
 * Moves item texts between `ItemData` and the text file. A read fetches a bounded slice at a
 * record's position and leaves it to the decoder to find the block's end; a store encodes all
 * blocks in memory, appends them in one call, then moves the record's positions and saves the
 * index. The index goes last, so a store that stops early leaves only unreferenced bytes behind.
 */
#include "data/bank/item_text_file.h"

#include <cstdint>
#include <limits>

#include "data/bank/answer_parsing.h"
#include "data/bank/bank_creation.h"
#include "data/bank/bank_files.h"
#include "data/bank/text_blocks.h"

namespace bank {
namespace {

// The file's bytes from `position` on, as far as a block can reach; empty
// for a missing file or a position outside it.
std::string BytesAt(const platform::TDataFolder& folder, std::int32_t position, std::size_t reach) {
  // Checked before the cast, which would turn a negative position into a huge unsigned offset.
  if (position < 0) return {};
  return folder.ReadAt(kTextFileName, static_cast<std::uint64_t>(position), reach).value_or("");
}

}  // namespace

std::string ReadBlock(const platform::TDataFolder& folder, std::int32_t position) {
  return DecodeTextBlock(BytesAt(folder, position, kTextBlockReach));
}

std::string ReadAnswerString(const platform::TDataFolder& folder, std::int32_t position) {
  return DecodeAnswerString(BytesAt(folder, position, kAnswerStringReach));
}

void ReadItem(const platform::TDataFolder& folder, const TIndexRecord* record, ItemData& data, std::uint8_t mode) {
  if (!record) return;
  data.Text = ReadBlock(folder, record->TextPos);
  switch (mode) {
    case kChoiceEditorMode: data.Answers = ReadBlock(folder, record->AnswerPos); break;
    case kFixedAnswerEditorMode:
    case kFixedAnswerViewMode: data.Answer = ReadAnswerString(folder, record->AnswerPos); break;
    case kChoiceViewMode:
      // Without a list the answers are not even read, as there is nowhere to put the lines.
      data.ListData.Selection = data.ListData.List
                                    ? ParseAnswers(ReadBlock(folder, record->AnswerPos), *data.ListData.List)
                                    : std::int16_t{-1};
      break;
    default: break;
  }
}

bool WriteItem(platform::TDataFolder& folder, TItemIndex& index, TIndexRecord& record, const ItemData& data) {
  const std::uint64_t start = folder.SizeOf(kTextFileName).value_or(0);
  std::string blocks;
  AppendTextBlock(blocks, data.Text);
  // With 1000 bytes in the file and a text of 20, the text block takes 22 bytes with its length
  // word, so the answers start at 1022.
  const std::uint64_t answerStart = start + blocks.size();
  if (record.Kind == kChoiceItem) {
    AppendTextBlock(blocks, data.Answers);
  } else if (record.Kind == kFixedAnswerItem) {
    AppendAnswerString(blocks, data.Answer);
  }
  // Positions are signed 32-bit: a file that would grow past them stores nothing.
  if (start + blocks.size() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
  // Both files are checked before the append, so a refusal over the index leaves no text behind
  // either.
  if (!MayCreateBankFile(folder, kTextFileName) || !MayCreateBankFile(folder, CurrentIndexFileName(folder)))
    return false;
  if (!folder.Append(kTextFileName, blocks)) return false;
  // Set only once the append has succeeded; until then the record must keep pointing at its last
  // stored copy.
  record.TextPos = static_cast<std::int32_t>(start);
  if (record.Kind == kChoiceItem || record.Kind == kFixedAnswerItem)
    record.AnswerPos = static_cast<std::int32_t>(answerStart);
  return index.SaveIndex(folder);
}

}  // namespace bank
