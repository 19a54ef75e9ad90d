// Taking a test of the new kinds of items through the real event loop: the
// views of several right variants, a number, accepted typed answers,
// ordering and matching, their keys and clicks, and what the session leaves
// in the log (right only with full credit) and in the side log (the points).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "support/layout_bytes.h"
#include "toolkit/headless/ui_screen.h"
#include "ui/kinds_school.h"
#include "ui/ui_checks.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

const std::string kStamp = LogStamp(21, 12, 1997, 10, 30, 5);

std::vector<std::string> ListRows(const TUiScreen& screen) {
  const TViewInfo modal = screen.Modal();
  const TViewInfo* list = FindView(modal, "list");
  return list ? ItemsUtf8(*list) : std::vector<std::string>{};
}

TRect ListBounds(const TUiScreen& screen) {
  const TViewInfo modal = screen.Modal();
  const TViewInfo* list = FindView(modal, "list");
  return list ? list->Bounds : TRect{};
}

// The middle of entry `row` of the list (each entry one row high).
TPoint RowPoint(const TUiScreen& screen, int row) {
  const TRect bounds = ListBounds(screen);
  return {bounds.A.X + 40, bounds.A.Y + 1 + 16 * row + 8};
}

int RowOf(const std::vector<std::string>& rows, const std::string& ending) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].size() >= ending.size() && rows[i].compare(rows[i].size() - ending.size(), ending.size(), ending) == 0)
      return static_cast<int>(i);
  return -1;
}

TUiScript Focus(int row) {
  TUiScript s;
  s.Key(kbHome);
  for (int i = 0; i < row; ++i) s.Key(kbDown);
  return s;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append("|");
  return text;
}

void SavePicture(const TUiScreen& screen, std::string_view name) {
  const std::filesystem::path folder = std::filesystem::path(ZUNTA_BINARY_DIR) / "pictures";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(screen.SavePng(folder / (std::string(name) + ".png")));
}

TUiScript& StartTest(TUiScript& s) { return s.Key(kbEnter).Key(kbEnter).Key(kbEnter).Key(kbEnter); }

}  // namespace

TEST(ItemKindsFlow, EachKindIsAnsweredThroughItsViewAndScoredWithItsCredit) {
  TZuntaHarness h;
  BuildKindsSchool(h);
  std::vector<std::string> severalRows, severalMarked, orderingRows, matchingRows;
  bool emptyEnterIgnored = false, notANumberSaid = false, numberKept = false;
  std::string resultBox;
  TUiScript s;
  StartTest(s);
  // Several right variants: Enter with none marked is ignored; Space marks
  // "2", clicks mark "3" and "4".
  s.Key(kbEnter).Check([&](const TUiScreen& screen) {
    severalRows = ListRows(screen);
    emptyEnterIgnored = screen.Shows("[ ] 2") && !screen.Shows("Правильно") && !screen.Shows("Неправильно");
  });
  s.Decide([](const TUiScreen& screen) {
    const std::vector<std::string> rows = ListRows(screen);
    TUiScript next = Focus(RowOf(rows, " 2"));
    next.Char(' ');
    next.Click(RowPoint(screen, RowOf(rows, " 3")));
    next.Click(RowPoint(screen, RowOf(rows, " 4")));
    next.Click(RowPoint(screen, RowOf(rows, " 5")));  // marked,
    next.Click(RowPoint(screen, RowOf(rows, " 5")));  // and unmarked again
    return next;
  });
  s.Check([&](const TUiScreen& screen) {
    severalMarked = ListRows(screen);
    SavePicture(screen, "view_several");
  });
  s.Key(kbEnter).Key(kbEnter);  // the answer; its box ("Неправильно": half the credit)
  // A number: a text that is none is said so, and stays to be mended.
  s.Type("пи").Key(kbEnter).Check([&](const TUiScreen& screen) {
    notANumberSaid = screen.Shows("Ответ должен быть числом");
    SavePicture(screen, "view_not_a_number");
  });
  s.Key(kbEnter).Check([&](const TUiScreen& screen) { numberKept = screen.Shows("пи"); });
  s.Key(kbBack).Key(kbBack).Type("3.15").Key(kbEnter).Key(kbEnter);
  // Accepted typed answers: the second one, in other letters.
  s.Type("  MOSCOW ").Key(kbEnter).Key(kbEnter);
  // Ordering: the first move by the button "Выше", the rest by Shift+Up.
  s.Check([&](const TUiScreen& screen) {
    orderingRows = ListRows(screen);
    SavePicture(screen, "view_ordering");
  });
  s.Decide([](const TUiScreen& screen) {
    const std::vector<std::string> rows = ListRows(screen);
    std::vector<std::string> order;
    for (const std::string& row : rows) order.push_back(row.substr(row.find(". ") + 2));
    const std::vector<std::string> right = {"один", "два", "три"};
    TUiScript next;
    bool buttonUsed = false;
    for (std::size_t place = 0; place < right.size(); ++place) {
      auto at = static_cast<std::size_t>(std::find(order.begin(), order.end(), right[place]) - order.begin());
      if (at == place) continue;
      next.Key(kbHome);
      for (std::size_t i = 0; i < at; ++i) next.Key(kbDown);
      for (; at > place; --at) {
        if (!buttonUsed) {
          const TViewInfo modal = screen.Modal();
          const TViewInfo* up = FindView(modal, "button", "Выше");
          next.Click({(up->Bounds.A.X + up->Bounds.B.X) / 2, (up->Bounds.A.Y + up->Bounds.B.Y) / 2});
          buttonUsed = true;
        } else {
          next.Key(kbShiftUp);
        }
        std::swap(order[at], order[at - 1]);
      }
    }
    return next;
  });
  s.Key(kbEnter).Key(kbEnter);
  // Matching: Space and Right step through the right entries, a click on the
  // second line too, Left back.
  s.Key(kbHome).Char(' ').Decide([](const TUiScreen& screen) {
    TUiScript next;
    if (ListRows(screen)[0] != "2*2  -  4") next.Key(kbRight);
    next.Key(kbDown);
    next.Click(RowPoint(screen, 1));
    return next;
  });
  s.Decide([](const TUiScreen& screen) {
    TUiScript next;
    if (ListRows(screen)[1] != "3*3  -  9") next.Key(kbLeft);
    return next;
  });
  s.Check([&](const TUiScreen& screen) {
    matchingRows = ListRows(screen);
    SavePicture(screen, "view_matching");
  });
  s.Key(kbEnter).Key(kbEnter);
  s.Check([&](const TUiScreen& screen) { resultBox = Joined(screen.TextLines()); });
  s.Key(kbEnter).Key(kbEnd).Key(kbEnter);
  const TZuntaRun run = h.Run(std::move(s));
  ASSERT_EQ(run.exitCode, 0) << run.failure;

  EXPECT_TRUE(emptyEnterIgnored);
  ASSERT_EQ(severalRows.size(), 4u);
  std::vector<std::string> sorted = severalRows;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"[ ] 2", "[ ] 3", "[ ] 4", "[ ] 5"}));
  std::string chosen;
  for (const std::string& row : severalMarked) {
    if (row.rfind("[√] ", 0) == 0)
      chosen.append(chosen.empty() ? "" : "; ").append(row.substr(std::string("[√] ").size()));
  }
  EXPECT_EQ(std::count_if(severalMarked.begin(), severalMarked.end(),
                          [](const std::string& row) { return row.rfind("[√] ", 0) == 0; }),
            3);
  EXPECT_NE(RowOf(severalMarked, "[ ] 5"), -1);
  EXPECT_TRUE(notANumberSaid);
  EXPECT_TRUE(numberKept);
  EXPECT_EQ(orderingRows.size(), 3u);
  EXPECT_NE(orderingRows, (std::vector<std::string>{"1. один", "2. два", "3. три"}));  // never shown right at first
  EXPECT_EQ(matchingRows, (std::vector<std::string>{"2*2  -  4", "3*3  -  9"}));
  EXPECT_NE(resultBox.find("Набрано баллов: 8,5"), std::string::npos) << resultBox;
  EXPECT_NE(resultBox.find("из возможных 10"), std::string::npos) << resultBox;
  EXPECT_NE(resultBox.find("Ваша отметка: 4"), std::string::npos) << resultBox;

  // The log keeps its kinds: half the credit is a wrong answer with the
  // variants chosen, in the order shown.
  EXPECT_EQ(h.Data().Read("Statist.prn"), StartRecord("Ivanov", "5A", 1, kStamp) + WrongRecord(Cp866(chosen)) +
                                              RightRecord() + RightRecord() + RightRecord() + RightRecord() +
                                              MarkRecord('4', kStamp));
  // The side log holds the points of each, the share in thousandths.
  const std::string side = h.Data().Read("Statist.jsl");
  EXPECT_NE(side.find(R"({"earned":1,"earned_thousandths":1500,"item":"1100000000000001","position":0,"possible":3})"),
            std::string::npos)
      << side;
  EXPECT_NE(side.find(R"({"earned":3,"item":"1100000000000004","position":3,"possible":3})"), std::string::npos);
  EXPECT_NE(side.find(R"("mark":4)"), std::string::npos);
}

// The old program changed the variants of the first item (its answers text
// now ends with 6): the definition no longer fits, and the item is the choice
// item it is stored as, its one marked variant right.
TEST(ItemKindsFlow, AnItemChangedByTheOldProgramIsShownAsItsOldKind) {
  TZuntaHarness h;
  BuildKindsSchool(h);
  std::string data = h.Data().Read("VOData.Dat");
  const auto changedAt = static_cast<std::uint32_t>(data.size());
  h.Data().Write("VOData.Dat", data + TextBlock("+2\r\n3\r\n4\r\n6"));
  std::string index = h.Data().Read("Indexes.Dat");
  index.replace(7, 4, LongWord(changedAt));  // the first record's AnswerPos
  h.Data().Write("Indexes.Dat", index);
  std::vector<std::string> rows;
  bool right = false;
  TUiScript s;
  StartTest(s);
  s.Check([&](const TUiScreen& screen) { rows = ListRows(screen); });
  s.Decide([](const TUiScreen& screen) {
    TUiScript next = Focus(RowOf(ListRows(screen), "2"));
    next.Key(kbEnter);
    return next;
  });
  s.Check([&](const TUiScreen& screen) { right = screen.Shows("Правильно"); });
  s.Key(kbEnter).Key(kbEsc).Key(kbDown).Key(kbEnter).Key(kbEnter).Key(kbEnd).Key(kbEnter);  // abandon
  const TZuntaRun run = h.Run(std::move(s));
  ASSERT_EQ(run.exitCode, 0) << run.failure;
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<std::string>{"2", "3", "4", "6"}));
  EXPECT_TRUE(right);
}

// A share of the points shows in the statistics' session view with what the
// pupil chose.
TEST(ItemKindsFlow, TheSessionViewShowsAShareOfThePointsAndWhatWasChosen) {
  TZuntaHarness h;
  BuildKindsSchool(h);
  TUiScript s;
  StartTest(s).Decide([](const TUiScreen& screen) {
    TUiScript next = Focus(RowOf(ListRows(screen), " 2"));
    next.Char(' ').Key(kbEnter).Key(kbEnter);  // half the right ones, no wrong one
    return next;
  });
  s.Key(kbEsc).Key(kbDown).Key(kbEnter).Key(kbEnter).Key(kbEnd).Key(kbEnter);  // abandon, leave
  TZuntaRun run = h.Run(std::move(s));
  ASSERT_EQ(run.exitCode, 0) << run.failure;

  bool share = false, chosen = false, whole = false;
  TUiScript stats;
  stats.Key(kbEnter).Type("С").Key(kbEnter).Key(kbEnter).Key(kbEnter).Check([&](const TUiScreen& screen) {
    share = screen.Shows("Вопрос  1  ЧАСТИЧНО 1,5 из 3");
    chosen = screen.Shows("2");
    SavePicture(screen, "stats_session_share");
  });
  // The whole answer: the right answer as the definition has it, the points with their share.
  stats.Key(kbEnter).Check([&](const TUiScreen& screen) {
    whole = screen.Shows("Правильный ответ: 2; 4") && screen.Shows("Баллы: 1,5 из 3");
    SavePicture(screen, "stats_whole_answer_share");
  });
  stats.Key(kbEsc).Key(kbEsc).Key(kbEnd).Key(kbEnter).Key(kbEsc).Key(kbEnd).Key(kbEnter).Key(kbEsc).Key(kbEsc);
  stats.Key(kbEnd).Key(kbEnter);
  run = h.Run(std::move(stats), {"/T"});
  ASSERT_EQ(run.exitCode, 0) << run.failure;
  EXPECT_TRUE(share);
  EXPECT_TRUE(chosen);
  EXPECT_TRUE(whole);
}
