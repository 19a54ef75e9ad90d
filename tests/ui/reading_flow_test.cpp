// What a pupil reads and how the keys reach the items: long item texts wrap
// and scroll, the wheel scrolls lists and texts, and keys the pupil pressed
// before an item was on the screen never answer it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/cp866.h"
#include "support/layout_bytes.h"
#include "toolkit/memo_viewer.h"
#include "ui/ui_checks.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

const std::string kStartStamp = LogStamp(21, 12, 1997, 10, 30, 5);

// Main menu, class, pupil, test: each the first entry.
TUiScript& StartFirstTest(TUiScript& s) { return s.Key(kbEnter).Key(kbEnter).Key(kbEnter).Key(kbEnter); }

// A message item of 30 numbered lines, the second one far wider than the
// screen; then a fixed-answer item whose question has descenders.
std::string LongSchool() {
  std::string school = "class 5A\npupil Ivanov\ntest 1\nmessage\n";
  school += "Line 1\n";
  school += "Line 2:";
  for (int word = 1; word <= 30; ++word) school += " word" + std::to_string(word);
  school += "\n";
  for (int line = 3; line <= 30; ++line) school += "Line " + std::to_string(line) + "\n";
  school += "end\nfixed 2\nВопрос: рыба, ягода, груша - где буква у?\nanswer у\nend\n";
  return school;
}

// The memo's rows as the screen shows them, top to bottom, without its arrows.
std::vector<std::string> MemoRows(const TUiScreen& screen) {
  const TViewInfo modal = screen.Modal();
  const TViewInfo* memo = FindView(modal, "memo");
  std::vector<std::string> rows;
  if (!memo) return rows;
  for (const TTextRun& run : screen.Buffer().TextRuns())
    if (memo->Bounds.Contains(run.Where) && run.Text != std::string(1, TMemoViewer::kMoreAbove) &&
        run.Text != std::string(1, TMemoViewer::kMoreBelow))
      rows.push_back(cp866::ToUtf8(run.Text));
  return rows;
}

// Whether the memo shows its "more below" or "more above" arrow.
bool ShowsArrow(const TUiScreen& screen, char arrow) {
  const auto& runs = screen.Buffer().TextRuns();
  return std::any_of(runs.begin(), runs.end(), [&](const TTextRun& run) { return run.Text == std::string(1, arrow); });
}

TPoint MemoPoint(const TUiScreen& screen) {
  const TViewInfo modal = screen.Modal();
  const TViewInfo* memo = FindView(modal, "memo");
  return memo ? TPoint{memo->Bounds.A.X + 40, memo->Bounds.A.Y + 40} : TPoint{};
}

}  // namespace

TEST(ReadingFlow, ALongMessageWrapsAtWordsAndScrollsByKeysAndWheel) {
  TZuntaHarness h;
  h.BuildSchool(LongSchool());
  std::vector<std::string> first, afterDown, atEnd, afterWheelUp;
  bool belowFirst = false, aboveFirst = true, belowAtEnd = true, aboveAtEnd = false, saved = false;
  std::vector<std::string> fixedLines;
  const auto picture = std::filesystem::path(ZUNTA_BINARY_DIR) / "long_message_item.png";
  const auto fixedPicture = std::filesystem::path(ZUNTA_BINARY_DIR) / "fixed_answer_item.png";
  TPoint memo;
  TUiScript s;
  StartFirstTest(s)
      .Check([&](const TUiScreen& screen) {
        first = MemoRows(screen);
        belowFirst = ShowsArrow(screen, TMemoViewer::kMoreBelow);
        aboveFirst = ShowsArrow(screen, TMemoViewer::kMoreAbove);
        memo = MemoPoint(screen);
        saved = screen.SavePng(picture);
      })
      .Key(kbDown)
      .Check([&](const TUiScreen& screen) { afterDown = MemoRows(screen); })
      .Decide([&](const TUiScreen&) { return TUiScript().Wheel(memo, -5); })  // 15 rows down, up to the end
      .Check([&](const TUiScreen& screen) {
        atEnd = MemoRows(screen);
        belowAtEnd = ShowsArrow(screen, TMemoViewer::kMoreBelow);
        aboveAtEnd = ShowsArrow(screen, TMemoViewer::kMoreAbove);
      })
      .Decide([&](const TUiScreen&) { return TUiScript().Wheel(memo, 1); })
      .Check([&](const TUiScreen& screen) { afterWheelUp = MemoRows(screen); })
      .Key(kbEnter)  // the fixed-answer item
      .Check([&](const TUiScreen& screen) {
        fixedLines = screen.TextLines();
        EXPECT_TRUE(screen.SavePng(fixedPicture));
      })
      .Key(kbEsc)
      .Key(kbDown)
      .Key(kbEnter)  // abort
      .Key(kbEnter)  // yes
      .Key(kbEnd)
      .Key(kbEnter);
  const TZuntaRun run = h.Run(std::move(s));
  ASSERT_EQ(run.exitCode, 0) << run.failure;
  EXPECT_TRUE(saved);

  // 23 rows; the long line wraps after the last word that fits in 73
  // characters (the 74th column is the arrows'), and the stored text keeps it
  // one line.
  ASSERT_EQ(first.size(), 23u);
  EXPECT_EQ(first[0], "Line 1");
  EXPECT_EQ(first[1], "Line 2: word1 word2 word3 word4 word5 word6 word7 word8 word9 word10");
  EXPECT_EQ(first[2], "word11 word12 word13 word14 word15 word16 word17 word18 word19 word20");
  EXPECT_EQ(first[3], "word21 word22 word23 word24 word25 word26 word27 word28 word29 word30");
  EXPECT_EQ(first[4], "Line 3");
  for (const std::string& row : first) EXPECT_LE(row.size(), 73u) << row;
  EXPECT_TRUE(belowFirst);
  EXPECT_FALSE(aboveFirst);

  // Down scrolls one row.
  ASSERT_FALSE(afterDown.empty());
  EXPECT_EQ(afterDown[0], first[1]);
  // The wheel towards the user goes to the last row and no further: 32 rows
  // in all, the last 23 shown.
  ASSERT_EQ(atEnd.size(), 23u);
  EXPECT_EQ(atEnd.front(), "Line 8");
  EXPECT_EQ(atEnd.back(), "Line 30");
  EXPECT_FALSE(belowAtEnd);
  EXPECT_TRUE(aboveAtEnd);
  // One notch away from the user: three rows back.
  ASSERT_FALSE(afterWheelUp.empty());
  EXPECT_EQ(afterWheelUp.front(), "Line 5");

  // The fixed-answer item: the question with its descenders and the labels
  // read whole (the harness fails any run that shows a cut letter).
  EXPECT_NE(std::find(fixedLines.begin(), fixedLines.end(), "Вопрос"), fixedLines.end());
  EXPECT_NE(std::find(fixedLines.begin(), fixedLines.end(), "Ответ"), fixedLines.end());
  EXPECT_NE(std::find(fixedLines.begin(), fixedLines.end(), "Вопрос: рыба, ягода, груша - где буква у?"),
            fixedLines.end());
}

TEST(ReadingFlow, KeysTypedBeforeAnItemIsShownAndAHeldEnterDoNotAnswerIt) {
  // A message, then a choice item with its one right line: an Enter taken
  // by the choice would answer it right at once.
  TZuntaHarness h;
  h.BuildSchool(R"(class 5A
pupil Ivanov
test 1
message
Read this first
end
choice 2
Question A
answers
+Yes
end
)");
  std::vector<std::string> titles;
  std::string logWhileShown;
  TUiScript s;
  s.Key(kbEnter).Key(kbEnter).Key(kbEnter);  // main menu, class, pupil
  s.Key(kbEnter)                             // the test: its message comes up
      .KeyAhead(kbEnter)                     // pressed while the message was still being drawn
      .Check([&](const TUiScreen& screen) { titles.push_back(MemoRows(screen).at(0)); })
      .Key(kbEnter)  // seen: on to the choice
      .KeyAhead(kbEnter)
      .KeyAhead(kbEnter)
      .KeyRepeat(kbEnter)
      .KeyRepeat(kbEnter)
      .Check([&](const TUiScreen& screen) {
        titles.push_back(MemoRows(screen).at(0));
        logWhileShown = h.Data().Read("Statist.prn");
      })
      .Key(kbEnter)  // the pupil's own answer
      .Key(kbEnter)  // "Правильно"
      .Key(kbEnter)  // the mark
      .Key(kbEnd)
      .Key(kbEnter);
  const TZuntaRun run = h.Run(std::move(s));
  ASSERT_EQ(run.exitCode, 0) << run.failure;
  EXPECT_EQ(titles, (std::vector<std::string>{"Read this first", "Question A"}));
  EXPECT_EQ(logWhileShown.find(RightRecord()), std::string::npos) << "answered before the pupil saw it";
  EXPECT_EQ(h.Data().Read("Statist.prn"),
            StartRecord("Ivanov", "5A", 1, kStartStamp) + RightRecord() + MarkRecord("5", kStartStamp));
}

TEST(ReadingFlow, TheWheelShowsEveryPupilOfALargeClass) {
  std::string school = "class 5A\n";
  for (int pupil = 1; pupil <= 30; ++pupil)
    school += "pupil Pupil " + std::string(pupil < 10 ? "0" : "") + std::to_string(pupil) + "\n";
  school += "test 1\nmessage\nHello\nend\n";
  TZuntaHarness h;
  h.BuildSchool(school);
  std::vector<std::string> before, after;
  int focusAfter = -2;
  TPoint list;
  const auto pupils = [](const TUiScreen& screen) {
    std::vector<std::string> shown;
    for (const std::string& line : screen.TextLines())
      if (line.starts_with("Pupil ")) shown.push_back(line);
    return shown;
  };
  TUiScript s;
  s.Key(kbEnter)
      .Key(kbEnter)  // main menu, class
      .Check([&](const TUiScreen& screen) {
        before = pupils(screen);
        const TViewInfo modal = screen.Modal();
        if (const TViewInfo* box = FindView(modal, "list")) list = box->Bounds.A + TPoint{30, 30};
      })
      .Decide([&](const TUiScreen&) { return TUiScript().Wheel(list, -3); })
      .Check([&](const TUiScreen& screen) {
        after = pupils(screen);
        focusAfter = ListFocus(screen);
      })
      .Key(kbEsc)
      .Key(kbEsc)
      .Key(kbEnd)
      .Key(kbEnter);
  const TZuntaRun run = h.Run(std::move(s));
  ASSERT_EQ(run.exitCode, 0) << run.failure;
  // 23 rows: Pupil 01 to 23 first; three notches (nine rows, as far as the
  // list goes) show 08 to 30, and the focus moved onto the first shown.
  ASSERT_EQ(before.size(), 23u);
  EXPECT_EQ(before.back(), "Pupil 23");
  ASSERT_EQ(after.size(), 23u);
  EXPECT_EQ(after.front(), "Pupil 08");
  EXPECT_EQ(after.back(), "Pupil 30");
  EXPECT_EQ(focusAfter, 7);
}
