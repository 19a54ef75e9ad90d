// Packing the item file from the teacher's main menu.
#include <gtest/gtest.h>

#include "data/bank/item_index.h"
#include "data/bank/item_text_file.h"
#include "support/failing_folder.h"
#include "ui/ui_checks.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

constexpr std::string_view kSchool = R"(class 5A
pupil Ivanov
test 1
message
Hello
end
fixed 2
Question
answer 10
end
)";

// Teacher mode with the empty password, "~У~паковка вопросов", the box that
// says it is done with the sizes of the text file before and after, then leave.
TUiScript PackAndLeave(std::uint64_t sizeBefore, std::uint64_t sizeAfter) {
  TUiScript s;
  s.Key(kbEnter).Key(kbDown).Key(kbDown).Key(kbEnter);
  s.Check([=](const TUiScreen& screen) {
    EXPECT_EQ(screen.ModalTitle(), "Информация");
    EXPECT_TRUE(screen.Shows("Вопросы упакованы."));
    EXPECT_TRUE(screen.Shows("до упаковки " + std::to_string(sizeBefore) + " байт,"));
    EXPECT_TRUE(screen.Shows("после упаковки " + std::to_string(sizeAfter) + " байт."));
  });
  s.Key(kbEnter);
  s.Check([](const TUiScreen& screen) { EXPECT_EQ(screen.ModalRole(), "menu"); });
  s.Key(kbEnd).Key(kbEnter);
  return s;
}

std::vector<std::string> TextsOfTest1(platform::TDataFolder& folder) {
  bank::TItemIndex index;
  index.LoadIndex(folder);
  std::vector<std::string> texts;
  for (std::uint16_t k = 0; const bank::TIndexRecord* r = index.NthOfTest(1, k); ++k) {
    bank::ItemData data;
    bank::ReadItem(folder, r, data, static_cast<std::uint8_t>(r->Kind + 3));
    texts.push_back(data.Text + "|" + data.Answer);
  }
  return texts;
}

}  // namespace

TEST(PackingFlow, DropsTheDeadSpaceAndKeepsEveryItem) {
  TZuntaHarness h;
  h.BuildSchool(kSchool);
  const std::vector<std::string> before = TextsOfTest1(h.Folder());
  const std::string packed = h.Data().Read("VOData.Dat");
  h.Data().Write("VOData.Dat", std::string(100, '\x55') + packed);  // dead blocks in front
  {
    // The index follows the moved blocks.
    bank::TItemIndex index;
    index.LoadIndex(h.Folder());
    for (bank::TIndexRecord* r = index.Head(); r; r = bank::TItemIndex::Next(r)) {
      r->TextPos += 100;
      if (r->Kind != bank::kMessageItem) r->AnswerPos += 100;
    }
    ASSERT_TRUE(index.SaveIndex(h.Folder()));
  }
  ASSERT_EQ(TextsOfTest1(h.Folder()), before);

  ASSERT_EQ(h.Run(PackAndLeave(100 + packed.size(), packed.size()), {"/T"}).exitCode, 0);
  EXPECT_EQ(h.Data().Read("VOData.Dat"), packed);
  EXPECT_EQ(TextsOfTest1(h.Folder()), before);
  EXPECT_FALSE(h.Data().Has("VOData.$$$"));
  EXPECT_FALSE(h.Data().Has("Indexes.$$$"));
}

TEST(PackingFlow, AFailedPackingIsReportedAndLeavesTheBankAsItWas) {
  TZuntaHarness h;
  h.BuildSchool(kSchool);
  const std::string index = h.Data().Read("Indexes.Dat");
  const std::string texts = h.Data().Read("VOData.Dat");
  FailingFolder full(h.Folder());
  full.Refuse(FailingFolder::Operation::Rename);
  h.UseFolder(full);
  bool reported = false;
  TUiScript s;
  s.Key(kbEnter).Key(kbDown).Key(kbDown).Key(kbEnter);
  s.Check([&](const TUiScreen& screen) { reported = screen.Shows("Упаковать вопросы не удалось"); });
  s.Key(kbEnter).Key(kbEnd).Key(kbEnter);
  ASSERT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
  EXPECT_TRUE(reported);
  EXPECT_EQ(h.Data().Read("Indexes.Dat"), index);
  EXPECT_EQ(h.Data().Read("VOData.Dat"), texts);
}
