// The items of one test read from the bank as GIFT questions, through the
// same reads the item views make: a choice item's answers are the lines a
// pupil is shown, the right one marked as the session marks it. An item's
// picture is named in its question's Pictures by its file in the data
// folder, which is also the name it gets in a media folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/bank/item_index.h"
#include "datatool/gift_reader.h"
#include "platform/data_folder.h"

namespace datatool {

struct TExportedTest {
  std::vector<TGiftQuestion> Questions;
  // cp866 lines about the items that have no GIFT form and were left out,
  // and the choice items without a right answer.
  std::vector<std::string> Warnings;
};

TExportedTest ExportTest(const platform::TDataFolder& folder, const bank::TItemIndex& index, std::uint8_t test);

// The whole GIFT text of the test, title line included.
std::string ExportTestText(const TExportedTest& exported, std::uint8_t test);

}  // namespace datatool
