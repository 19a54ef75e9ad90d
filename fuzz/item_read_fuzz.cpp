// Reading an item in every mode: the index record comes from the input's
// first 19 bytes, the item text file from the rest.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/bank/answer_list.h"
#include "data/bank/bank_files.h"
#include "data/bank/item_data.h"
#include "data/bank/item_index.h"
#include "data/bank/item_text_file.h"
#include "fuzz_input.h"
#include "memory_folder.h"
#include "require.h"

using fuzzing::Require;

namespace {

// What a read leaves alone still holds these.
constexpr std::string_view kUntouched = "untouched";
// Differs from the -1 that a choice view without a list must store, so a selection that was never
// written can be told from one written as "none".
constexpr std::int16_t kUntouchedSelection = 12345;

// Fills each field with a marker, so that a later comparison shows whether a read wrote to it. The
// list is held by pointer only: it stays the caller's, must outlive the result, and may be null.
bank::ItemData FreshData(bank::TAnswerList* list) {
  bank::ItemData data;
  data.Text = kUntouched;
  data.Answers = kUntouched;
  data.Answer = kUntouched;
  data.ListData.List = list;
  data.ListData.Selection = kUntouchedSelection;
  return data;
}

// A selection of -1 means no line is chosen; otherwise it must index the list. Three lines allow
// -1 to 2, and an empty list allows only -1.
void CheckListed(const bank::TAnswerList& list, std::int16_t selection) {
  Require(selection >= -1);
  Require(selection == -1 || static_cast<std::size_t>(selection) < list.Count());
  for (std::size_t i = 0; i < list.Count(); ++i) {
    const std::string& line = list.At(i);
    Require(!line.empty() && line.size() <= 255);
    Require(line.find('\r') == std::string::npos && line.find('\n') == std::string::npos);
  }
}

// A mode that matches none of the three flags below must change the text alone, which is how the
// out-of-range modes are checked.
void ReadInMode(const platform::TDataFolder& folder, const bank::TIndexRecord& record, std::uint8_t mode) {
  bank::TAppendingAnswerList list;
  bank::ItemData data = FreshData(&list);
  bank::ReadItem(folder, &record, data, mode);

  // The text is always read; each mode reads its own fields and no others.
  Require(data.Text.size() <= bank::kMaxTextLength);
  // The expected value comes from the bank's own block reader at the same position, so this holds
  // ReadItem to agreement with it, whatever the bytes are.
  Require(data.Text == bank::ReadBlock(folder, record.TextPos));
  const bool readsAnswers = mode == bank::kChoiceEditorMode;
  const bool readsAnswer = mode == bank::kFixedAnswerEditorMode || mode == bank::kFixedAnswerViewMode;
  const bool readsList = mode == bank::kChoiceViewMode;
  if (readsAnswers) {
    Require(data.Answers.size() <= bank::kMaxTextLength);
    Require(data.Answers == bank::ReadBlock(folder, record.AnswerPos));
  } else {
    Require(data.Answers == kUntouched);
  }
  if (readsAnswer) {
    Require(data.Answer.size() <= bank::kMaxAnswerLength);
    Require(data.Answer == bank::ReadAnswerString(folder, record.AnswerPos));
  } else {
    Require(data.Answer == kUntouched);
  }
  if (readsList) {
    CheckListed(list, data.ListData.Selection);
  } else {
    Require(data.ListData.Selection == kUntouchedSelection && list.Count() == 0);
  }
  Require(data.ListData.List == &list);

  // Without a list the choice view reads no lines and selects none.
  if (readsList) {
    // Starts from fresh markers, so the selection has to go from 12345 to -1: it is written even
    // when there is no list to fill.
    bank::ItemData listless = FreshData(nullptr);
    bank::ReadItem(folder, &record, listless, mode);
    Require(listless.ListData.Selection == -1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::TFuzzInput input(data, size);
  fuzzing::TMemoryFolder folder;
  // The record's bytes must be taken before the rest, since both come from the same input in turn.
  folder.Replace(bank::kIndexFileName, input.TakeBytes(bank::kIndexRecordSize));
  folder.Replace(bank::kTextFileName, input.TakeRest());

  bank::TItemIndex index;
  index.LoadIndex(folder);
  const bank::TIndexRecord* record = index.Head();
  if (!record) return 0;

  // Goes one past the last named mode, and the call after the loop adds the largest value a byte
  // can hold.
  for (std::uint8_t mode = 0; mode <= bank::kFixedAnswerViewMode + 1; ++mode) ReadInMode(folder, *record, mode);
  ReadInMode(folder, *record, 255);

  // No record: nothing is read at all.
  bank::TAppendingAnswerList list;
  // A list is supplied and its mode chosen, so only the null record can keep the selection at its
  // marker instead of -1.
  bank::ItemData untouched = FreshData(&list);
  bank::ReadItem(folder, nullptr, untouched, bank::kChoiceViewMode);
  Require(untouched.Text == kUntouched && untouched.ListData.Selection == kUntouchedSelection && list.Count() == 0);
  return 0;
}
