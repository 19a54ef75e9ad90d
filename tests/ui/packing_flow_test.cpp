// Packing the item file from the teacher's main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/bank/bank_files.h"
#include "data/bank/item_index.h"
#include "data/bank/item_text_file.h"
#include "program/start_up_tidying.h"
#include "support/failing_folder.h"
#include "support/forwarding_folder.h"
#include "ui/ui_checks.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

// Drives the packing command by scripted key presses in teacher mode and compares the data files
// and the decoded items before and after. One test puts 100 dead bytes in front of the blocks and
// expects exactly those to go; the other makes renaming fail and expects both files unchanged. The
// bank holds one item without an answer and one with, so text and answer positions both come into
// play.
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

// 100 dead bytes in front of the item texts, the index following the moved
// blocks: packing moves every block.
void PutDeadSpaceInFront(TZuntaHarness& h) {
  h.Data().Write("VOData.Dat", std::string(100, '\x55') + h.Data().Read("VOData.Dat"));
  bank::TItemIndex index;
  index.LoadIndex(h.Folder());
  for (bank::TIndexRecord* r = index.Head(); r; r = bank::TItemIndex::Next(r)) {
    r->TextPos += 100;
    if (r->Kind != bank::kMessageItem) r->AnswerPos += 100;
  }
  ASSERT_TRUE(index.SaveIndex(h.Folder()));
}

// A program starting on the folder while the teacher's packing switches the
// bank: the start-up's tidying is made to run with the packing's first
// rename done between its own look at the folder and what it does about it.
class TStartUpDuringPacking final : public ForwardingFolder {
 public:
  using ForwardingFolder::ForwardingFolder;
  bool StartedBetween() const { return started_; }

  bool Rename(std::string_view from, std::string_view to) override {
    if (from != bank::kNewTextFileName || started_) return inner_.Rename(from, to);
    started_ = true;
    platform::TDiskFolder otherPc(TheDirectory());
    TStarter starter(otherPc, [&] { return RenameOnce(from, to); });
    TidyDataFolder(starter, nullptr, {});
    return RenameOnce(from, to);
  }

 private:
  // The other PC's folder: its first look for `VOData.$$$` lets the packing
  // go on before it answers.
  class TStarter final : public ForwardingFolder {
   public:
    TStarter(platform::TDataFolder& inner, std::function<bool()> packingGoesOn)
        : ForwardingFolder(inner), packingGoesOn_(std::move(packingGoesOn)) {}
    bool Exists(std::string_view name) const override {
      const bool there = inner_.Exists(name);
      if (name == bank::kNewTextFileName) packingGoesOn_();
      return there;
    }

   private:
    std::function<bool()> packingGoesOn_;
  };

  std::filesystem::path TheDirectory() const { return dynamic_cast<platform::TDiskFolder&>(inner_).Directory(); }
  bool RenameOnce(std::string_view from, std::string_view to) {
    if (!renamed_) renamed_ = inner_.Rename(from, to) ? 1 : -1;
    return renamed_ > 0;
  }

  bool started_ = false;
  int renamed_ = 0;  // 1 done, -1 failed
};

}  // namespace

TEST(PackingFlow, DropsTheDeadSpaceAndKeepsEveryItem) {
  TZuntaHarness h;
  h.BuildSchool(kSchool);
  const std::vector<std::string> before = TextsOfTest1(h.Folder());
  const std::string packed = h.Data().Read("VOData.Dat");
  PutDeadSpaceInFront(h);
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
  // Set while the script runs and tested after it, so a check that is never reached fails the test
  // too.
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

// A packing whose last rename fails is not shown as done: the teacher is
// told that the switch ends at the next start, and the bank reads whole.
TEST(PackingFlow, AnUnfinishedSwitchIsToldAndTheBankReadsWhole) {
  TZuntaHarness h;
  h.BuildSchool(kSchool);
  const std::vector<std::string> before = TextsOfTest1(h.Folder());
  FailingFolder faulty(h.Folder());
  faulty.FailCalls({5});  // the owner note, the two new files, the text file's rename, then the index's
  h.UseFolder(faulty);
  TUiScript s;
  s.Key(kbEnter).Key(kbDown).Key(kbDown).Key(kbEnter);
  s.Check([](const TUiScreen& screen) {
    EXPECT_FALSE(screen.Shows("Вопросы упакованы."));
    EXPECT_TRUE(screen.Shows("Упаковка не закончена"));
  });
  s.Key(kbEnter).Key(kbEnd).Key(kbEnter);
  ASSERT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
  EXPECT_EQ(TextsOfTest1(h.Folder()), before);
}

// Packing holds the bank, and a start-up tidies a stopped packing only while
// nobody does: the packed bank reads whole however the two programs meet.
TEST(PackingFlow, AProgramStartingWhileAnotherPacksLeavesThePackedBankWhole) {
  TZuntaHarness h;
  h.BuildSchool(kSchool);
  const std::vector<std::string> before = TextsOfTest1(h.Folder());
  PutDeadSpaceInFront(h);
  ASSERT_EQ(TextsOfTest1(h.Folder()), before);
  TStartUpDuringPacking packingPc(h.Folder());
  h.UseFolder(packingPc);
  TUiScript s;
  s.Key(kbEnter).Key(kbDown).Key(kbDown).Key(kbEnter);  // the password, "Упаковка вопросов"
  s.Check([&](const TUiScreen& screen) {
    EXPECT_TRUE(packingPc.StartedBetween());
    EXPECT_TRUE(screen.Shows("Вопросы упакованы."));
    EXPECT_EQ(TextsOfTest1(h.Folder()), before);
  });
  s.Key(kbEnter);
  s.Key(kbEnd).Key(kbEnter);
  ASSERT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
  EXPECT_EQ(TextsOfTest1(h.Folder()), before);
  EXPECT_FALSE(h.Data().Has("VOData.$$$"));
  EXPECT_FALSE(h.Data().Has("Indexes.$$$"));
}
