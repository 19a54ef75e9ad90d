/*
 * Finds the right answer by the record's kind, parsing a choice item's answers into a temporary
 * list to pick out the marked line.
 */
#include "data/bank/right_answer.h"

#include "data/bank/answer_parsing.h"
#include "data/bank/item_text_file.h"

namespace bank {

std::string RightAnswerText(const platform::TDataFolder& folder, const TIndexRecord* record) {
  if (!record) return {};
  if (record->Kind == kFixedAnswerItem) return ReadAnswerString(folder, record->AnswerPos);
  if (record->Kind != kChoiceItem) return {};
  TAppendingAnswerList lines;
  const std::int16_t right = ParseAnswers(ReadBlock(folder, record->AnswerPos), lines);
  // The sign is tested first, as -1 would become a huge index.
  return right < 0 ? std::string() : lines.At(static_cast<std::size_t>(right));
}

}  // namespace bank
