// GIFT text of any content read and imported into an empty bank; whatever is
// imported exports to a text that imports again and exports the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/bank/item_index.h"
#include "datatool/gift_reader.h"
#include "datatool/test_export.h"
#include "datatool/test_import.h"
#include "memory_folder.h"
#include "require.h"

using fuzzing::Require;

namespace {

constexpr std::uint8_t kTest = 4;

std::string ExportFrom(const platform::TDataFolder& folder) {
  bank::TItemIndex index;
  index.LoadIndex(folder);
  const datatool::TExportedTest exported = datatool::ExportTest(folder, index, kTest);
  // Every imported item has a GIFT form: none is left out.
  Require(exported.Questions.size() == index.Count());
  return datatool::ExportTestText(exported, kTest);
}

// Imports `text` into an empty bank in `mode`: all or nothing writes nothing
// when anything is refused, skipping writes every question that can be.
datatool::TImportResult ImportInto(fuzzing::TMemoryFolder& folder, std::string_view text, datatool::TImportMode mode) {
  bank::TItemIndex index;
  index.LoadIndex(folder);
  const datatool::TImportResult result = datatool::ImportGift(folder, index, kTest, text, mode);
  if (!result.Error.empty()) Require(!result.Ok);
  if (result.Ok) {
    Require(result.Imported == result.Importable && index.Count() == result.Imported && result.Imported > 0);
    Require(result.Imported + result.Problems.size() == result.Questions);
    if (mode == datatool::TImportMode::kAllOrNothing) Require(result.Problems.empty());
  } else {
    Require(result.Imported == 0);
    Require(!folder.Exists("Indexes.Dat") && !folder.Exists("VOData.Dat"));
  }
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const datatool::TGiftFile file = datatool::ReadGift(text);
  if (file.Refusal) Require(file.Questions.empty() && file.Faults.empty());
  if (!file.Refusal) Require(file.Questions.size() + file.Faults.size() == file.QuestionCount);
  for (const datatool::TGiftQuestion& question : file.Questions) {
    Require(question.Line >= 1 && question.Number >= 1);
    if (question.Kind == datatool::TGiftKind::kShortAnswer) Require(question.Answers.size() == 1);
    int right = 0;
    for (const datatool::TGiftAnswer& answer : question.Answers) {
      Require(!answer.Text.empty());
      right += answer.Right ? 1 : 0;
    }
    // Only several right variants, accepted answers and matching have more than one right.
    if (question.Kind == datatool::TGiftKind::kMultipleChoice) Require(right <= 1);
    if (question.Kind == datatool::TGiftKind::kMatchingPairs)
      for (const datatool::TGiftAnswer& answer : question.Answers) Require(!answer.Match.empty());
  }
  for (const datatool::TGiftFault& fault : file.Faults) Require(fault.Line >= 1 && !fault.Message.empty());

  fuzzing::TMemoryFolder all;
  const datatool::TImportResult whole = ImportInto(all, text, datatool::TImportMode::kAllOrNothing);
  fuzzing::TMemoryFolder first;
  const datatool::TImportResult imported = ImportInto(first, text, datatool::TImportMode::kSkipUnsupported);
  Require(imported.Importable == whole.Importable && imported.Problems.size() == whole.Problems.size());
  if (whole.Ok) Require(imported.Ok && imported.Imported == whole.Imported);
  if (!imported.Ok) return 0;

  const std::string exported = ExportFrom(first);
  fuzzing::TMemoryFolder second;
  const datatool::TImportResult again = ImportInto(second, exported, datatool::TImportMode::kAllOrNothing);
  Require(again.Ok && again.Imported == imported.Imported);
  Require(ExportFrom(second) == exported);
  return 0;
}
