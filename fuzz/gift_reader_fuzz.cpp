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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const datatool::TGiftFile file = datatool::ReadGift(text);
  Require(!file.Error || file.Questions.empty());
  for (const datatool::TGiftQuestion& question : file.Questions) {
    Require(question.Line >= 1);
    if (question.Kind == datatool::TGiftKind::kShortAnswer) Require(question.Answers.size() == 1);
    int right = 0;
    for (const datatool::TGiftAnswer& answer : question.Answers) {
      Require(!answer.Text.empty());
      right += answer.Right ? 1 : 0;
    }
    Require(right <= 1);
  }

  fuzzing::TMemoryFolder first;
  bank::TItemIndex index;
  index.LoadIndex(first);
  const datatool::TImportResult imported = datatool::ImportGift(first, index, kTest, text);
  if (!imported.Ok) {
    // All or nothing: a refused import writes no file.
    Require(!imported.Error.empty());
    Require(!first.Exists("Indexes.Dat") && !first.Exists("VOData.Dat"));
    return 0;
  }
  Require(imported.Imported == file.Questions.size() && index.Count() == imported.Imported);

  const std::string exported = ExportFrom(first);
  fuzzing::TMemoryFolder second;
  bank::TItemIndex secondIndex;
  secondIndex.LoadIndex(second);
  const datatool::TImportResult again = datatool::ImportGift(second, secondIndex, kTest, exported);
  Require(again.Ok && again.Imported == imported.Imported);
  Require(ExportFrom(second) == exported);
  return 0;
}
