// Taking a test with settings: the chooser's titles and reasons, the time
// limit, order and pool, the marks' thresholds, feedback at the end,
// attempts, classes and a damaged side file, each through the real program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/side/side_log.h"
#include "datatool/data_tool.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "support/layout_bytes.h"
#include "ui/ui_checks.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

// Plays sessions of tests that have a side file of settings, Test001.jsn, and checks what the
// settings change on the screen and in the records. A test writes the side file after BuildSchool,
// scripts the keys from ToChooser to Leave, and keeps what the checks see in local variables to
// compare after Run. Scripted keys and Wait move the clock that the time limit runs on, while the
// stamps in the log stay at the start time. Two tests reach further: one forks a second program on
// the same folder, and the last reads the log through zunta-data.
const std::string kStartStamp = LogStamp(21, 12, 1997, 10, 30, 5);

// The log holds names in CP866 while the tests write them in UTF-8, so both names are converted;
// plain ASCII names come out unchanged.
std::string Starts(std::string_view pupil, std::string_view className, std::uint8_t test,
                   const std::string& stamp = kStartStamp) {
  return StartRecord(cp866::FromUtf8(pupil), cp866::FromUtf8(className), test, stamp);
}
// Holds for timed sessions too: a Wait uses up the time limit but does not move the date and time
// that the records are stamped with.
std::string MarkAtStart(char digit) { return MarkRecord(std::string(1, digit), kStartStamp); }

// The side file of a test: its settings as JSON, UTF-8.
std::string SideFile(std::string_view settings) {
  // The caller gives only what stands between the inner braces: "pool": 3 becomes {"format": 1,
  // "settings": {"pool": 3}}. Several settings are separated by commas in the argument itself.
  return std::string(R"({"format": 1, "settings": {)") + std::string(settings) + "}}\n";
}

std::string ItemText(const TUiScreen& screen) {
  const TViewInfo modal = screen.Modal();
  const TViewInfo* memo = FindView(modal, "memo");
  return memo ? TextUtf8(*memo) : "";
}

// The status line's information: the pupil and the time left.
std::string StatusInfo(const TUiScreen& screen) {
  // Looks through the whole tree, not just the modal view, because the status line lies outside
  // the dialog.
  const TViewInfo tree = screen.Tree();
  const TViewInfo* status = FindView(tree, "status");
  return status ? TextUtf8(*status) : "";
}

// The chooser's line under the list.
std::string ChooserNote(const TUiScreen& screen) {
  const TViewInfo modal = screen.Modal();
  // The last child with the role "text" wins, and without one the note is empty. Only direct
  // children are looked at.
  std::string note;
  for (const TViewInfo& child : modal.Children)
    if (child.Role == "text") note = TextUtf8(child);
  return note;
}

TUiScript& Leave(TUiScript& s) { return s.Key(kbEnd).Key(kbEnter); }

// Main menu, class, pupil: each the first entry; the chooser is next.
TUiScript& ToChooser(TUiScript& s) { return s.Key(kbEnter).Key(kbEnter).Key(kbEnter); }

// Test 1: a choice item of 2 points (one right line), then fixed-answer
// items of 3 and 5 points (answer "r").
constexpr std::string_view kThreeItems = R"(class 5А
pupil Иванов
pupil Петров
test 1
choice 2
Q1
answers
+Yes
end
fixed 3
Q2
answer r
end
fixed 5
Q3
answer r
end
test 2
fixed 1
Other
answer r
end
)";

// Each scripted key takes a second: the three keys after the first check bring the line from 1:00
// to 0:57. Waiting 56 999 ms more leaves one millisecond, still shown as 0:01, and the last
// millisecond ends the session without a key.
TEST(SessionSettingsFlow, TheTimeRunsOutMidItemAndTheRestCountsWrong) {
  TZuntaHarness h;
  h.BuildSchool(kThreeItems);
  h.Data().Write("Test001.jsn", SideFile(R"("title": "Дроби", "time_limit_minutes": 1)"));
  std::vector<std::string> status;
  std::string title, result;
  TUiScript s;
  ToChooser(s).Key(kbEnter);  // test 1: the session begins
  s.Check([&](const TUiScreen& screen) {
     status.push_back(StatusInfo(screen));
     title = screen.ModalTitle();
   })
      .Key(kbEnter)  // Q1, right
      .Key(kbEnter)  // its box
      .Type("r")     // Q2, typed, never confirmed
      .Check([&](const TUiScreen& screen) {
        status.push_back(StatusInfo(screen));
        EXPECT_TRUE(screen.SavePng(std::filesystem::path(ZUNTA_BINARY_DIR) / "timed_session.png"));
      })
      .Wait(56'999)
      .Check([&](const TUiScreen& screen) { status.push_back(StatusInfo(screen)); })
      .Wait(1)  // the time runs out
      .Check([&](const TUiScreen& screen) {
        result = screen.ModalTitle();
        EXPECT_TRUE(screen.Shows("РЕЗУЛЬТАТ"));
        EXPECT_TRUE(screen.Shows("Время вышло!"));
        EXPECT_TRUE(screen.Shows("Набрано баллов: 2"));
        EXPECT_TRUE(screen.Shows("из возможных 10"));
        EXPECT_TRUE(screen.Shows("Ваша отметка: 1"));
        EXPECT_EQ(screen.ModalRole(), "dialog");
        // Four keys led to the first item, which makes 4 000 ms, and the session then ended
        // exactly at its limit of 60 000.
        EXPECT_EQ(h.Clock().MonotonicMilliseconds(), 4'000u + 60'000u);
      })
      .Key(kbEnter);
  Leave(s);
  const TZuntaRun run = h.Run(std::move(s));
  ASSERT_EQ(run.exitCode, 0) << run.failure;
  EXPECT_EQ(title, "Контрольная 1: Дроби");
  EXPECT_EQ(status, (std::vector<std::string>{"Иванов (5А)  Осталось 1:00", "Иванов (5А)  Осталось 0:57",
                                              "Иванов (5А)  Осталось 0:01"}));
  EXPECT_EQ(result, "Предупреждение");
  // The answer given, then an ordinary mark record.
  const std::string log = Starts("Иванов", "5А", 1) + RightRecord() + MarkAtStart('1');
  EXPECT_EQ(h.Data().Read("Statist.prn"), log);
  const side::TSideLog sideLog = side::ReadSideLog(h.Folder());
  // Matches the sessions found in the log with the side records. Side can be null, so it is tested
  // before it is used.
  const std::vector<side::TPairedSession> paired = side::PairSideRecords(log, sideLog);
  ASSERT_EQ(paired.size(), 1u);
  ASSERT_NE(paired[0].Side, nullptr);
  EXPECT_EQ(paired[0].Side->End, side::TSessionEnd::kTimeUp);
  EXPECT_EQ(paired[0].Side->SecondsUsed, 60u);
  EXPECT_EQ(paired[0].Side->Mark, 1);
  // Only Q1 has an entry, with 2 points of 2. Q2, typed but not confirmed, and Q3 have none, yet
  // their 3 and 5 points count in the 10 possible, and 2 of 10 give the mark 1.
  EXPECT_EQ(paired[0].Side->Points, (std::vector<side::TItemPoints>{{0, std::nullopt, 2, 2}}));
}

// The clock must also end the session while something lies over the item. The result has to appear
// with no key closing the menu, the question or the box first.
TEST(SessionSettingsFlow, TheTimeHoldsInTheSessionMenuAndTheQuestionToStop) {
  struct TCase {
    const char* What;
    std::function<void(TUiScript&)> Open;  // what is on the screen when the time runs out
  };
  const TCase cases[] = {
      {"the session menu", [](TUiScript& s) { s.Key(kbEsc); }},
      {"the question whether to stop", [](TUiScript& s) { s.Key(kbEsc).Key(kbDown).Key(kbEnter); }},
      {"a feedback box", [](TUiScript& s) { s.Key(kbEnter); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TZuntaHarness h;
    h.BuildSchool(kThreeItems);
    h.Data().Write("Test001.jsn", SideFile(R"("time_limit_minutes": 1)"));
    bool timeRanOut = false;
    TUiScript s;
    ToChooser(s).Key(kbEnter);
    c.Open(s);
    // Twice the limit, so the few seconds that the keys took before do not matter. The single
    // Enter closes the result.
    s.Wait(120'000).Check([&](const TUiScreen& screen) { timeRanOut = screen.Shows("Время вышло!"); }).Key(kbEnter);
    Leave(s);
    const TZuntaRun run = h.Run(std::move(s));
    ASSERT_EQ(run.exitCode, 0) << run.failure;
    EXPECT_TRUE(timeRanOut);
    const std::string& log = h.Data().Read("Statist.prn");
    // Q1 answered right only where the feedback box was up.
    const bool answered = std::string_view(c.What) == "a feedback box";
    // The mark is 1 in all three cases, as both 0 and 2 points of 10 are too few for more.
    EXPECT_EQ(log, Starts("Иванов", "5А", 1) + (answered ? RightRecord() : "") + MarkAtStart('1'));
  }
}

// Test 1: a message, then six choice items Q1 to Q6 of one point.
std::string SixItems() {
  // The message is at position 0 and Qn at position n, which the test of order and pool relies on
  // when it turns positions back into names. Each choice has a single line, so Enter is right
  // without looking.
  std::string school = "class 5A\npupil Ivanov\ntest 1\nmessage\nIntro\nend\n";
  for (int i = 1; i <= 6; ++i) school += "choice 1\nQ" + std::to_string(i) + "\nanswers\n+Yes\nend\n";
  return school;
}

// The item texts one session of `seed` shows, answering each right.
std::vector<std::string> ShownWith(std::uint32_t seed, std::string_view settings, std::string* log = nullptr,
                                   side::TSideLog* sideLog = nullptr) {
  // A harness of its own for each call, so that two calls with one seed start from the same state.
  TZuntaHarness h;
  h.BuildSchool(SixItems());
  h.Data().Write("Test001.jsn", SideFile(settings));
  h.SetSeed(seed);
  std::vector<std::string> shown;
  const auto note = [&](const TUiScreen& screen) { shown.push_back(ItemText(screen)); };
  TUiScript s;
  ToChooser(s).Key(kbEnter).Check(note).Key(kbEnter);  // the message
  // Fits only settings that draw three items and show a box after each answer: the first Enter
  // answers, the second closes the box.
  for (int i = 0; i < 3; ++i) s.Check(note).Key(kbEnter).Key(kbEnter);
  s.Key(kbEnter);  // the result
  Leave(s);
  const TZuntaRun run = h.Run(std::move(s));
  // EXPECT, because an ASSERT cannot be used in a function that returns a value.
  EXPECT_EQ(run.exitCode, 0) << run.failure;
  if (log) *log = h.Data().Read("Statist.prn");
  if (sideLog) *sideLog = side::ReadSideLog(h.Folder());
  return shown;
}

// The pool picks three of the six items in both cases; the order decides only whether they come as
// stored or mixed. The message is not counted in the pool and stays first.
TEST(SessionSettingsFlow, OrderAndPoolDrawTheSameItemsFromTheSameSeed) {
  for (const std::string_view order : {"stored", "random"}) {
    SCOPED_TRACE(order);
    const std::string settings = std::string(R"("pool": 3, "order": ")") + std::string(order) + "\"";
    std::set<std::vector<std::string>> sessions;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
      std::string log;
      side::TSideLog sideLog;
      const std::vector<std::string> shown = ShownWith(seed, settings, &log, &sideLog);
      EXPECT_EQ(ShownWith(seed, settings), shown) << seed;
      ASSERT_EQ(shown.size(), 4u);
      EXPECT_EQ(shown[0], "Intro");
      const std::vector<std::string> drawn(shown.begin() + 1, shown.end());
      EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), 3u);
      if (order == "stored") {
        // Sorting by text is sorting by position here, since the names differ in a single digit.
        EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end())) << seed;
      }
      sessions.insert(drawn);
      // The mark counts the three drawn items; the side record names them.
      EXPECT_TRUE(log.ends_with(MarkAtStart('5')));
      const std::vector<side::TPairedSession> paired = side::PairSideRecords(log, sideLog);
      ASSERT_EQ(paired.size(), 1u);
      ASSERT_NE(paired[0].Side, nullptr);
      std::vector<std::string> named;
      for (const side::TDrawnItem& item : paired[0].Side->Drawn)
        named.push_back(item.Position == 0 ? "Intro" : "Q" + std::to_string(item.Position));
      EXPECT_EQ(named, shown);
    }
    // Six seeds have to give at least two different draws, or the pool is not random at all.
    EXPECT_GT(sessions.size(), 1u) << "every seed drew the same items";
  }
}

TEST(SessionSettingsFlow, TheThresholdsGiveTheMarkAtTheirEdges) {
  // Fixed-answer items of 1, 2, 4, 8 and 5 points, 20 in all; "r" is right.
  std::string school = "class 5A\npupil Ivanov\ntest 1\n";
  const int points[] = {1, 2, 4, 8, 5};
  for (const int p : points) school += "fixed " + std::to_string(p) + "\nQ\nanswer r\nend\n";
  struct TCase {
    int Earned;
    char Mark;
  };
  // Each threshold is met from both sides. Of 20 points, 17 are exactly 85 percent and 16 are 80;
  // 13 are 65 and 12 are 60; 10 are 50 and 9 are 45. With these settings even 0 points give a 2,
  // not the 1 that other tests get without thresholds.
  const TCase cases[] = {{20, '5'}, {17, '5'}, {16, '4'}, {13, '4'}, {12, '3'}, {10, '3'}, {9, '2'}, {0, '2'}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Earned);
    TZuntaHarness h;
    h.BuildSchool(school);
    h.Data().Write("Test001.jsn", SideFile(R"("marks": {"5": 85, "4": 65, "3": 50}, "feedback": "end")"));
    std::string answers;
    TUiScript s;
    ToChooser(s).Key(kbEnter);
    // The items whose points make up the earned sum: 5 first, then binary.
    int left = c.Earned;
    std::vector<bool> right(5, false);
    // 15 is what 1, 2, 4 and 8 make together, so the rest can always be made up from them. For 17,
    // the item of 5 leaves 12, which the loop below takes as 8 and 4; for 0 nothing is chosen.
    if (left >= 5 && (left - 5) <= 15) {
      right[4] = true;
      left -= 5;
    }
    for (int i = 3; i >= 0; --i)
      if (left >= points[i]) {
        right[static_cast<std::size_t>(i)] = true;
        left -= points[i];
      }
    // Makes sure the chosen items really add up to the wanted sum before the session is played.
    ASSERT_EQ(left, 0);
    for (const bool r : right) {
      // One Enter for each item: with feedback at the end no box follows an answer.
      s.Type(r ? "r" : "x").Key(kbEnter);
      answers += r ? RightRecord() : WrongRecord("x");
    }
    std::string box;
    s.Check([&](const TUiScreen& screen) {
       for (const std::string& line : screen.TextLines()) box += line + "\n";
     }).Key(kbEnter);
    Leave(s);
    const TZuntaRun run = h.Run(std::move(s));
    ASSERT_EQ(run.exitCode, 0) << run.failure;
    // The line end is part of what is searched for, so a sum of 2 could not pass for 20.
    EXPECT_NE(box.find("Набрано баллов: " + std::to_string(c.Earned) + "\n"), std::string::npos) << box;
    EXPECT_NE(box.find("из возможных 20\n"), std::string::npos) << box;
    EXPECT_NE(box.find(std::string("Ваша отметка: ") + c.Mark + "\n"), std::string::npos) << box;
    EXPECT_EQ(h.Data().Read("Statist.prn"), Starts("Ivanov", "5A", 1) + answers + MarkAtStart(c.Mark));
  }
}

TEST(SessionSettingsFlow, FeedbackAtTheEndShowsNoBoxAfterAnAnswer) {
  TZuntaHarness h;
  h.BuildSchool(kThreeItems);
  h.Data().Write("Test001.jsn", SideFile(R"("feedback": "end")"));
  std::vector<std::string> seen;
  const auto note = [&](const TUiScreen& screen) {
    // Both words are needed, as "Правильно" with its capital letter is not found inside
    // "Неправильно".
    seen.push_back(screen.Shows("Правильно") || screen.Shows("Неправильно") ? "box" : ItemText(screen));
  };
  TUiScript s;
  ToChooser(s).Key(kbEnter).Key(kbEnter).Check(note).Type("r").Key(kbEnter).Check(note).Type("x").Key(kbEnter);
  s.Check([&](const TUiScreen& screen) {
     seen.push_back(screen.Shows("Ваша отметка: 3") && screen.Shows("Набрано баллов: 5") ? "result" : "?");
   }).Key(kbEnter);
  Leave(s);
  const TZuntaRun run = h.Run(std::move(s));
  ASSERT_EQ(run.exitCode, 0) << run.failure;
  // Q2 and Q3 come straight after an answer, with no "box" between them. The result adds up 2 + 3
  // = 5 points of 10, a 3.
  EXPECT_EQ(seen, (std::vector<std::string>{"Q2", "Q3", "result"}));
  EXPECT_EQ(h.Data().Read("Statist.prn"),
            Starts("Иванов", "5А", 1) + RightRecord() + RightRecord() + WrongRecord("x") + MarkAtStart('3'));
}

TEST(SessionSettingsFlow, TheChooserShowsTitlesAndWhyATestCannotBeTaken) {
  TZuntaHarness h;
  h.BuildSchool(kThreeItems);
  h.Data().Write("Test001.jsn", SideFile(R"("title": "Дроби", "time_limit_minutes": 20, "attempts": 1)"));
  // Иванов's one attempt is used up by a finished session put into the log beforehand; Петров has
  // none there.
  h.Data().Write("Statist.prn", Starts("Иванов", "5А", 1) + MarkAtStart('4'));
  std::vector<std::string> ivanov, petrov, notes;
  bool box = false;
  TUiScript s;
  ToChooser(s)
      .Check([&](const TUiScreen& screen) {
        ivanov = ListEntries(screen);
        notes.push_back(ChooserNote(screen));
        EXPECT_TRUE(screen.SavePng(std::filesystem::path(ZUNTA_BINARY_DIR) / "test_chooser_with_settings.png"));
      })
      .Key(kbEnter)  // a test that cannot be taken: the box, and the chooser stays
      .Check([&](const TUiScreen& screen) { box = screen.Shows("Все попытки использованы: 1 из 1."); })
      .Key(kbEnter)
      .Key(kbDown)
      .Check([&](const TUiScreen& screen) { notes.push_back(ChooserNote(screen)); })
      .Key(kbEsc)    // the main menu
      .Key(kbEnter)  // the class list
      .Key(kbEnter)
      .Key(kbDown)  // Петров
      .Key(kbEnter)
      .Check([&](const TUiScreen& screen) {
        petrov = ListEntries(screen);
        notes.push_back(ChooserNote(screen));
      })
      .Key(kbEsc);
  Leave(s);
  const TZuntaRun run = h.Run(std::move(s));
  ASSERT_EQ(run.exitCode, 0) << run.failure;
  EXPECT_TRUE(box);
  EXPECT_EQ(ivanov, (std::vector<std::string>{"Контрольная  1  Дроби  (попыток больше нет)", "Контрольная  2"}));
  EXPECT_EQ(petrov, (std::vector<std::string>{"Контрольная  1  Дроби", "Контрольная  2"}));
  // In the order seen: Иванов on test 1, Иванов on test 2, which has no side file and so no note,
  // and Петров on test 1, who still has his attempt.
  EXPECT_EQ(notes, (std::vector<std::string>{"Все попытки использованы: 1 из 1.", "",
                                             "Время: 20 мин.; попыток осталось: 1 из 1"}));
}

// The pupil's class is not in the list, so the test is left out of the chooser altogether and not
// shown with a reason. The teacher, on the same folder, gets both rows.
TEST(SessionSettingsFlow, APupilOfAnotherClassDoesNotSeeTheTestATeacherDoes) {
  TZuntaHarness h;
  h.BuildSchool(kThreeItems);
  h.Data().Write("Test001.jsn", SideFile(R"("classes": ["6Б"])"));
  std::vector<std::string> pupilRows, teacherRows;
  {
    TUiScript s;
    ToChooser(s).Check([&](const TUiScreen& screen) { pupilRows = ListEntries(screen); }).Key(kbEsc);
    Leave(s);
    ASSERT_EQ(h.Run(std::move(s)).exitCode, 0);
  }
  {
    TUiScript s;
    s.Key(kbEnter).Key(kbEnter).Check([&](const TUiScreen& screen) { teacherRows = ListEntries(screen); }).Key(kbEsc);
    Leave(s);
    ASSERT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
  }
  EXPECT_EQ(pupilRows, std::vector<std::string>{"Контрольная  2"});
  EXPECT_EQ(teacherRows, (std::vector<std::string>{"Контрольная  1", "Контрольная  2"}));
}

TEST(SessionSettingsFlow, ADamagedSideFileHoldsTheTestForPupilAndTeacher) {
  for (const bool teacher : {false, true}) {
    SCOPED_TRACE(teacher ? "teacher" : "pupil");
    TZuntaHarness h;
    h.BuildSchool(kThreeItems);
    // The JSON itself is well formed; it is the negative pool that makes the settings count as
    // damaged.
    const std::string damaged = R"({"format": 1, "settings": {"pool": -3}})";
    h.Data().Write("Test001.jsn", damaged);
    std::vector<std::string> rows;
    std::string note, box;
    TUiScript s;
    // A teacher gets to the chooser with two keys, the empty password and the menu entry; a pupil
    // needs three.
    if (teacher)
      s.Key(kbEnter).Key(kbEnter);
    else
      ToChooser(s);
    s.Check([&](const TUiScreen& screen) {
       rows = ListEntries(screen);
       note = ChooserNote(screen);
     })
        .Key(kbEnter)
        .Check([&](const TUiScreen& screen) {
          // Lines are joined by a blank, so a phrase that the box breaks over two lines is still
          // found.
          for (const std::string& line : screen.TextLines()) box += line + " ";
        })
        .Key(kbEnter)
        .Key(kbEsc);
    Leave(s);
    const TZuntaRun run = h.Run(std::move(s), teacher ? std::vector<std::string>{"/T"} : std::vector<std::string>{});
    ASSERT_EQ(run.exitCode, 0) << run.failure;
    // No log and an empty log are both accepted, since a run with /T leaves an empty file.
    EXPECT_FALSE(h.Data().Has("Statist.prn") && !h.Data().Read("Statist.prn").empty());
    // The damaged file must be left byte for byte as it was, not repaired or replaced.
    EXPECT_EQ(h.Data().Read("Test001.jsn"), damaged);
    if (teacher) {
      EXPECT_EQ(rows[0], "Контрольная  1  (настройки повреждены)");
      // The teacher is told the file and the setting at fault, the pupil only to call the teacher.
      EXPECT_TRUE(note.starts_with("Test001.jsn: ")) << note;
      EXPECT_NE(box.find("pool"), std::string::npos) << box;
    } else {
      EXPECT_EQ(rows[0], "Контрольная  1  (позовите учителя)");
      EXPECT_EQ(note, "Эту контрольную сейчас выполнить нельзя. Позовите учителя!");
      EXPECT_NE(box.find("Позовите учителя!"), std::string::npos) << box;
    }
  }
}

// A session stopped before its mark leaves its clock running: the pupil's
// next session of the test gets only what is left of it.
TEST(SessionSettingsFlow, ARestartGetsOnlyTheTimeLeft) {
  struct TCase {
    const char* What;
    std::string Before;  // the log before, stamped at 10:20:05 (ten minutes ago)
    const char* Status;
  };
  // With a limit of 15 minutes, a start at 10:20:05 and a clock at 10:30:05, 5:00 are left. An
  // aborted session and one that merely breaks off in the log are treated alike; a marked one, or
  // another pupil's, leaves the full 15:00.
  const std::string tenMinutesAgo = LogStamp(21, 12, 1997, 10, 20, 5);
  const TCase cases[] = {
      {"aborted", Starts("Иванов", "5А", 1, tenMinutesAgo) + AbortRecord(tenMinutesAgo), "Иванов (5А)  Осталось 5:00"},
      {"stopped with its program", Starts("Иванов", "5А", 1, tenMinutesAgo) + RightRecord(),
       "Иванов (5А)  Осталось 5:00"},
      {"marked", Starts("Иванов", "5А", 1, tenMinutesAgo) + MarkRecord("5", tenMinutesAgo),
       "Иванов (5А)  Осталось 15:00"},
      {"another pupil's", Starts("Петров", "5А", 1, tenMinutesAgo) + AbortRecord(tenMinutesAgo),
       "Иванов (5А)  Осталось 15:00"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TZuntaHarness h;
    h.BuildSchool(kThreeItems);
    h.Data().Write("Test001.jsn", SideFile(R"("time_limit_minutes": 15)"));
    h.Data().Write("Statist.prn", c.Before);
    std::string status;
    TUiScript s;
    ToChooser(s).Key(kbEnter).Check([&](const TUiScreen& screen) { status = StatusInfo(screen); });
    // Escape, the menu's second entry and Yes: the session ends without a mark, so no result box
    // has to be closed.
    s.Key(kbEsc).Key(kbDown).Key(kbEnter).Key(kbEnter);  // stopped at once
    Leave(s);
    const TZuntaRun run = h.Run(std::move(s));
    ASSERT_EQ(run.exitCode, 0) << run.failure;
    EXPECT_EQ(status, c.Status);
  }
}

// Иванов's session of test 1 in a program of its own on the folder at
// `path`, all right, that waits once it has begun until `proceed` says so.
int SessionInAnotherProgram(const std::filesystem::path& path, int started, int proceed) {
  // Its own open folder: locks of one opened before the fork would be the
  // other program's too.
  platform::TDiskFolder folder(path);
  TZuntaHarness other;
  other.UseFolder(folder);
  TUiScript s;
  ToChooser(s).Key(kbEnter).Check([&](const TUiScreen&) {
    // The check holds the session open: it sends one byte to say that the session has begun, then
    // blocks until the other side answers. The values of the bytes do not matter.
    char byte = 1;
    // If a pipe fails, the program ends by a signal, which the WIFEXITED test in the parent then
    // reports.
    if (write(started, &byte, 1) != 1 || read(proceed, &byte, 1) != 1) std::abort();
  });
  s.Key(kbEnter).Key(kbEnter).Type("r").Key(kbEnter).Key(kbEnter).Type("r").Key(kbEnter).Key(kbEnter).Key(kbEnter);
  Leave(s);
  const TZuntaRun run = other.Run(std::move(s));
  // The value becomes the process's exit code, so a script that stopped short is reported as a
  // failure as well.
  return run.exitCode == 0 && run.scriptFinished ? 0 : 1;
}

// A pupil's session running in another program counts as an attempt.
TEST(SessionSettingsFlow, AttemptsCountASessionRunningInAnotherProcess) {
  TZuntaHarness h;
  h.BuildSchool(kThreeItems);
  h.Data().Write("Test001.jsn", SideFile(R"("attempts": 1)"));
  int started[2], proceed[2];
  ASSERT_EQ(pipe(started), 0);
  ASSERT_EQ(pipe(proceed), 0);
  const pid_t other = fork();
  // Leaves by _exit, so that the child neither runs the destructor of its copy of the harness nor
  // goes on with the remaining tests.
  if (other == 0) _exit(SessionInAnotherProgram(h.Data().Path(), started[1], proceed[0]));
  char byte = 0;
  // Without this wait the chooser could be read before the other session has begun, and the
  // attempt would not be there to count.
  ASSERT_EQ(read(started[0], &byte, 1), 1);  // the other program's session has begun

  std::vector<std::string> ivanov, petrov;
  TUiScript s;
  // Only looks at the chooser and goes back, first as Иванов, then as Петров, whose own attempt
  // must be untouched.
  ToChooser(s).Check([&](const TUiScreen& screen) { ivanov = ListEntries(screen); }).Key(kbEsc);
  s.Key(kbEnter).Key(kbEnter).Key(kbDown).Key(kbEnter).Check(
      [&](const TUiScreen& screen) { petrov = ListEntries(screen); });
  s.Key(kbEsc);
  Leave(s);
  const TZuntaRun run = h.Run(std::move(s));
  // EXPECT, because an ASSERT would return here and leave the child waiting for its byte.
  EXPECT_EQ(run.exitCode, 0) << run.failure;

  ASSERT_EQ(write(proceed[1], &byte, 1), 1);
  int status = 0;
  // The child has to be finished before the log is read, or its records might not all be there.
  ASSERT_EQ(waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ivanov, (std::vector<std::string>{"Контрольная  1  (попыток больше нет)", "Контрольная  2"}));
  EXPECT_EQ(petrov, (std::vector<std::string>{"Контрольная  1", "Контрольная  2"}));
  // A single session, the child's: the program in this process began none.
  EXPECT_EQ(h.Data().Read("Statist.prn"),
            Starts("Иванов", "5А", 1) + RightRecord() + RightRecord() + RightRecord() + MarkAtStart('5'));
}

}  // namespace

namespace {

// The rows of a CSV table as zunta-data writes it: a byte-order mark, cells
// separated by ';', rows ending in CR LF, none of these cells quoted.
std::vector<std::vector<std::string>> CsvRows(std::string_view bytes) {
  // Left in place, the mark would become part of the first cell and spoil any comparison with it.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  std::vector<std::vector<std::string>> rows;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find("\r\n");
    std::string_view line = bytes.substr(0, end);
    // A last row without CR LF is taken too: with no line end found, all the remaining bytes go.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 2);
    std::vector<std::string> cells;
    // Gives one cell more than there are semicolons, so empty cells keep their columns: "a;;b"
    // makes three cells and "a;" makes two.
    for (;;) {
      const std::size_t semicolon = line.find(';');
      cells.emplace_back(line.substr(0, semicolon));
      if (semicolon == std::string_view::npos) break;
      line.remove_prefix(semicolon + 1);
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

// Runs the tool inside this process. Bytes that it writes as a file are returned as they are; if
// there are none, the console text is returned, turned from CP866 into UTF-8. The exit code comes
// back through code.
std::string Tool(const std::vector<std::string>& arguments, int& code) {
  platform::TCapturedConsole out, err;
  std::string written;
  datatool::TDataToolIo io{out, err, [&](std::string_view bytes) {
                             written.append(bytes);
                             return true;
                           }};
  code = datatool::RunDataTool(arguments, io);
  return written.empty() ? cp866::ToUtf8(out.Text()) : written;
}

}  // namespace

// zunta-data's results and analysis of a session that drew two of four
// items: each answer stands with its item, and the title with the test.
TEST(SessionSettingsFlow, ZuntaDataKnowsWhichItemEachAnswerBelongsTo) {
  TZuntaHarness h;
  std::string school = "class 5A\npupil Ivanov\ntest 1\n";
  for (int i = 1; i <= 4; ++i) school += "fixed 1\nQ" + std::to_string(i) + "\nanswer r\nend\n";
  h.BuildSchool(school);
  h.Data().Write("Test001.jsn", SideFile(R"("title": "Дроби", "pool": 2, "order": "random")"));
  h.SetSeed(2);
  std::vector<int> drawn;
  // Takes the number from the item's text: "Q3" gives 3.
  const auto note = [&](const TUiScreen& screen) { drawn.push_back(std::stoi(ItemText(screen).substr(1))); };
  TUiScript s;
  ToChooser(s).Key(kbEnter).Check(note).Type("r").Key(kbEnter).Key(kbEnter);
  s.Check(note).Type("x").Key(kbEnter).Key(kbEnter).Key(kbEnter);
  Leave(s);
  ASSERT_EQ(h.Run(std::move(s)).exitCode, 0);
  ASSERT_EQ(drawn.size(), 2u);
  // If the items came as 1 and 2, an answer's place in the session would equal its item's number,
  // and a mix-up of the two could not be noticed.
  ASSERT_NE(drawn, (std::vector<int>{1, 2})) << "the seed drew the first items in order: choose another";

  int code = -1;
  const std::string dir = h.Data().Path().string();
  const auto rows = CsvRows(Tool({"--dir", dir, "results", "--class", "5A", "--test", "1"}, code));
  EXPECT_EQ(code, 0);
  // The heading and one row for the only session.
  ASSERT_EQ(rows.size(), 2u);
  const std::size_t first = 13;  // the columns before the answers, the title's and the points' included
  EXPECT_EQ(rows[0][3], "Название");
  EXPECT_EQ(rows[0][7], "Баллы");
  EXPECT_EQ(rows[1][3], "Дроби");
  // One of the two items drawn, of a point each, answered right.
  EXPECT_EQ(std::vector<std::string>(rows[0].begin() + 7, rows[0].begin() + 10),
            (std::vector<std::string>{"Баллы", "Из возможных", "Доля, %"}));
  EXPECT_EQ(std::vector<std::string>(rows[1].begin() + 7, rows[1].begin() + 10),
            (std::vector<std::string>{"1", "2", "50"}));
  // The answer columns go up to the highest item drawn: items 4 and 1 would make 13 + 4 = 17
  // columns.
  ASSERT_EQ(rows[0].size(), first + static_cast<std::size_t>(std::max(drawn[0], drawn[1])));
  for (std::size_t column = first; column < rows[0].size(); ++column) {
    const int item = static_cast<int>(column - first) + 1;
    EXPECT_EQ(rows[0][column], "Ответ " + std::to_string(item));
    // A right answer shows as "+", a wrong one as the text typed, and an item that was not drawn
    // as an empty cell.
    EXPECT_EQ(rows[1][column], item == drawn[0] ? "+" : item == drawn[1] ? "x" : "") << item;
  }

  const std::string analysis = Tool({"--dir", dir, "analysis", "--class", "5A", "--test", "1"}, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(analysis.find("Внимание"), std::string::npos) << analysis;
  for (int item = 1; item <= 4; ++item) {
    const std::size_t at = analysis.find("Вопрос " + std::to_string(item) + " ");
    ASSERT_NE(at, std::string::npos) << analysis;
    // Cuts out the part up to the next empty line, so that figures of a later item are not taken
    // for this one's. For the last item without such a line, it runs to the end.
    const std::string figures = analysis.substr(at, analysis.find("\n\n", at) - at);
    // The first item drawn was answered right and the second wrong; for the two that were not
    // drawn the text is empty, and no answer may be counted.
    const char* expected = item == drawn[0] ? "ответили: 1, верно: 1" : item == drawn[1] ? "ответили: 1, верно: 0" : "";
    if (*expected)
      EXPECT_NE(figures.find(expected), std::string::npos) << figures;
    else
      EXPECT_EQ(figures.find("ответили: 1"), std::string::npos) << figures;
  }
}
