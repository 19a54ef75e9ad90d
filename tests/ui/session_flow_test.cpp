// Taking a test from the main menu to the mark, with the log bytes it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "data/bank/bank_files.h"
#include "platform/cp866.h"
#include "support/failing_folder.h"
#include "support/layout_bytes.h"
#include "ui/ui_checks.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

// Plays whole sessions through the real program and compares the log they leave. A test builds a
// school in a harness, queues keys and checks in a script, and hands the script to Run, which is
// when the checks' lambdas are called; the log is read after that. The script needs a key for each
// box that comes up and ends with Leave from the main menu. This stamp is the harness clock's time
// at the start, so start, abort and mark records share it unless a test moves the clock.
const std::string kStartStamp = LogStamp(21, 12, 1997, 10, 30, 5);

// Test 1: M (message), A (choice, 2 points, one right line), B (fixed, 3 points, answer 10).
constexpr std::string_view kMab = R"(class 5A
pupil Ivanov
test 1
message
Message M
end
choice 2
Question A
answers
+Yes
end
fixed 3
Question B
answer 10
end
)";

// Ivanov of 5A starts a test, and his mark; both stamped with the start time.
std::string IvanovStarts(std::uint8_t test) { return StartRecord("Ivanov", "5A", test, kStartStamp); }
// The digit is a character, not a number: '5' is logged as the text "5", and '0' stands in the
// record that closes a test without points.
std::string MarkAtStart(char digit) { return MarkRecord(std::string(1, digit), kStartStamp); }

// The text of the item on the screen.
std::string ItemText(const TUiScreen& screen) {
  const TViewInfo modal = screen.Modal();
  // Menus and message boxes have no memo, so the text comes out empty for them instead of failing
  // the test.
  const TViewInfo* memo = FindView(modal, "memo");
  return memo ? TextUtf8(*memo) : "";
}

// Main menu, class, pupil, test: each the first entry.
TUiScript& StartFirstTest(TUiScript& s) { return s.Key(kbEnter).Key(kbEnter).Key(kbEnter).Key(kbEnter); }
// Needs the main menu on the screen: End goes to its last entry and Enter takes it. With a list or
// a box still open the same keys would go there instead.
TUiScript& Leave(TUiScript& s) { return s.Key(kbEnd).Key(kbEnter); }

}  // namespace

// A is right for 3 points and B, answered 12 instead of 10, is wrong for 2, so 3 of 5 points give
// the mark 3. The log is spelled out in bytes here, so that this test does not rest on the record
// helpers the others use.
TEST(SessionFlow, TheWorkedExampleByteForByte) {
  TZuntaHarness h;
  h.BuildSchool(R"(class 5A
pupil Ivanov
test 7
choice 3
Question A
answers
+Yes
end
fixed 2
Question B
answer 10
end
)");
  TUiScript s;
  StartFirstTest(s)
      .Key(kbEnter)  // A: the only line, which is right
      .Check([](const TUiScreen& screen) { EXPECT_TRUE(screen.Shows("Правильно")); })
      .Key(kbEnter)
      .Type("12")
      .Key(kbEnter)
      .Check([](const TUiScreen& screen) { EXPECT_TRUE(screen.Shows("Неправильно")); })
      .Key(kbEnter)
      .Check([&](const TUiScreen& screen) {
        EXPECT_TRUE(screen.Shows("РЕЗУЛЬТАТ"));
        EXPECT_TRUE(screen.Shows("Ваша отметка: 3"));
        // Moved while the result box is still open. The start record keeps 10:30:05 and the mark
        // record must carry 10:41:00, which shows that the mark's stamp is not taken from the
        // start of the session.
        h.Clock().Set({1997, 12, 21}, {10, 41, 0, 0});
      })
      .Key(kbEnter);
  Leave(s);
  const TZuntaRun run = h.Run(std::move(s));
  ASSERT_EQ(run.exitCode, 0) << run.failure;
  // The lengths 14 and 12 are given because the stamps hold zero bytes, where a string made from a
  // bare literal would end. A record's first byte counts the code and the text: 12 for 0x1A and
  // the 11 characters of "Ivanov (5A)", with the test number and stamp following uncounted. The
  // literals are split after an escape because "\x0212" would be read as one long escape.
  const std::string expected = std::string(
                                   "\x0C\x1A"
                                   "Ivanov (5A)\x07",
                                   14) +
                               std::string("\x15\x00\x0C\x00\xCD\x07\x0A\x00\x1E\x00\x05\x00", 12) +
                               "\x01\x01"
                               "\x03\x02"
                               "12"
                               "\x02\x0C"
                               "3" +
                               std::string("\x15\x00\x0C\x00\xCD\x07\x0A\x00\x29\x00\x00\x00", 12);
  EXPECT_EQ(h.Data().Read("Statist.prn"), expected);
}

// Page Up goes back one item only if that item is a message: from A it returns to M, but from B it
// does nothing, as A is already answered. On the first item it does nothing either.
TEST(SessionFlow, PageUpGoesBackOnlyToMessagesAndTheMarkCountsEveryItemOnce) {
  TZuntaHarness h;
  h.BuildSchool(kMab);
  std::vector<std::string> seen;
  // Collects the item shown at each step; the list is compared in one piece after the run, so a
  // Page Up without effect shows as the same text twice in a row.
  auto note = [&](const TUiScreen& screen) { seen.push_back(ItemText(screen)); };
  TUiScript s;
  StartFirstTest(s)
      .Check(note)  // M
      .Key(kbPgUp)
      .Check(note)  // the first item: nothing
      .Key(kbEnter)
      .Check(note)  // A
      .Key(kbPgUp)
      .Check(note)  // back to M
      .Key(kbEnter)
      .Check(note)  // A again
      .Key(kbEnter)
      .Key(kbEnter)  // right, box
      .Check(note)   // B
      .Key(kbPgUp)
      .Check(note)  // A is answered: nothing
      .Type("5")
      .Key(kbEnter)
      .Key(kbEnter)
      .Check([](const TUiScreen& screen) {
        // Coming to A a second time adds nothing to the total: it stays 2 + 3 = 5, and 2 points of
        // 5 give the mark 2.
        EXPECT_TRUE(screen.Shows("Набрано баллов: 2"));
        EXPECT_TRUE(screen.Shows("из возможных 5"));
        EXPECT_TRUE(screen.Shows("Ваша отметка: 2"));
      })
      .Key(kbEnter);
  Leave(s);
  const TZuntaRun run = h.Run(std::move(s));
  ASSERT_EQ(run.exitCode, 0) << run.failure;
  EXPECT_EQ(seen, (std::vector<std::string>{"Message M", "Message M", "Question A", "Message M", "Question A",
                                            "Question B", "Question B"}));
  EXPECT_EQ(h.Data().Read("Statist.prn"), IvanovStarts(1) + RightRecord() + WrongRecord("5") + MarkAtStart('2'));
}

// Two ways back to the item differ: leaving the menu by its first entry keeps the typed "9", while
// choosing to stop and then answering No shows the item again with an empty line.
TEST(SessionFlow, AbandoningAsksAndDecliningShowsTheItemAfresh) {
  TZuntaHarness h;
  h.BuildSchool(kMab);
  TUiScript s;
  StartFirstTest(s)
      .Key(kbEnter)  // M
      .Key(kbEnter)
      .Key(kbEnter)  // A right
      .Type("9")     // B, typed but not confirmed
      .Key(kbEsc)
      .Check([](const TUiScreen& screen) {
        EXPECT_EQ(MenuRows(screen), (std::vector<std::string>{"Вернуться к заданию", "Прервать выполнение"}));
      })
      .Key(kbEnter)  // back to the item: nothing changed
      .Check([](const TUiScreen& screen) {
        const TViewInfo modal = screen.Modal();
        const TViewInfo* line = FindView(modal, "input");
        // A failed ASSERT inside the lambda only leaves the lambda, which is enough to keep the
        // null pointer from being used; the script itself goes on.
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(TextUtf8(*line), "9");
      })
      .Key(kbEsc)
      .Key(kbDown)
      .Key(kbEnter)  // abort
      .Check([](const TUiScreen& screen) { EXPECT_TRUE(screen.Shows("Вы уклоняетесь от выполнения заданий.")); })
      .Key(kbRight)
      .Key(kbEnter)  // No
      .Check([](const TUiScreen& screen) {
        EXPECT_EQ(ItemText(screen), "Question B");
        const TViewInfo modal = screen.Modal();
        const TViewInfo* line = FindView(modal, "input");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(TextUtf8(*line), "");
      })
      .Key(kbEsc)
      .Key(kbDown)
      .Key(kbEnter)
      .Key(kbEnter)  // Yes
      .Check([](const TUiScreen& screen) { EXPECT_EQ(screen.ModalRole(), "menu"); });
  Leave(s);
  const TZuntaRun run = h.Run(std::move(s));
  ASSERT_EQ(run.exitCode, 0) << run.failure;
  // The abort record stands where the mark record would, and the "9" that was typed but not
  // confirmed leaves no trace.
  EXPECT_EQ(h.Data().Read("Statist.prn"), IvanovStarts(1) + RightRecord() + AbortRecord(kStartStamp));
}

// With /T there is no class or pupil to choose: after the password comes the menu, then the
// chooser. The boxes and the mark appear as for a pupil, 2 points of 5 giving a 2, but no record
// is added.
TEST(SessionFlow, TeacherModeShowsTheBoxesAndWritesNothing) {
  for (const bool logExists : {true, false}) {
    TZuntaHarness h;
    h.BuildSchool(kMab);
    // One record put there beforehand lets the test tell a log left as it was from one that was
    // emptied or extended.
    if (logExists) h.Data().Write("Statist.prn", RightRecord());
    // Both start as false, so a check that the script never reaches fails the test as well.
    bool sawWrong = false, sawResult = false;
    TUiScript s;
    s.Key(kbEnter)     // empty password
        .Key(kbEnter)  // take tests: straight to the chooser
        .Key(kbEnter)  // test 1
        .Key(kbEnter)
        .Key(kbEnter)
        .Key(kbEnter)
        .Type("7")
        .Key(kbEnter)
        .Check([&](const TUiScreen& screen) { sawWrong = screen.Shows("Неправильно"); })
        .Key(kbEnter)
        .Check([&](const TUiScreen& screen) { sawResult = screen.Shows("Ваша отметка: 2"); })
        .Key(kbEnter);
    Leave(s);
    const TZuntaRun run = h.Run(std::move(s), {"/T"});
    ASSERT_EQ(run.exitCode, 0) << run.failure;
    EXPECT_TRUE(sawWrong);
    EXPECT_TRUE(sawResult);
    // Where there was no log before, the run is expected to leave an empty one, not none.
    ASSERT_TRUE(h.Data().Has("Statist.prn"));
    EXPECT_EQ(h.Data().Read("Statist.prn"), logExists ? RightRecord() : "");
  }
}

// Letter case, blanks at the ends and the length of a run of blanks do not matter. A blank inside
// a word, an added full stop and е in place of ё do.
TEST(SessionFlow, FixedAnswersIgnoreCaseAndSpacesAndAreLoggedAsTyped) {
  struct Case {
    const char* expected;
    const char* typed;
    bool right;
  };
  const Case cases[] = {
      {"Москва", "МОСКВА", true},
      {"Москва", "москва", true},
      {"Москва", "  Москва  ", true},
      {"Москва", "Мос ква", false},
      {"Москва", "Москва.", false},
      {"Нижний  Новгород", "нижний новгород", true},
      {"Нижний Новгород", "Нижний   Новгород", true},
      {"ёлка", "ЁЛКА", true},
      {"ЁЛКА", "ёлка", true},
      {"ёлка", "елка", false},
      {"Москва", "   ", false},
  };
  for (const auto& c : cases) {
    TZuntaHarness h;
    h.BuildSchool(std::string("class 5A\npupil Ivanov\ntest 1\nfixed 4\nQ\nanswer ") + c.expected + "\nend\n");
    TUiScript s;
    // The three Enters confirm the answer, close its box and close the result.
    StartFirstTest(s).Type(c.typed).Key(kbEnter).Key(kbEnter).Key(kbEnter);
    Leave(s);
    const TZuntaRun run = h.Run(std::move(s));
    ASSERT_EQ(run.exitCode, 0) << c.typed << run.failure;
    // A wrong answer is logged in CP866 just as typed, blanks included: the three blanks of the
    // last case are confirmed as an answer and stand in the log as three blanks.
    const std::string answer = c.right ? RightRecord() : WrongRecord(cp866::FromUtf8(c.typed));
    EXPECT_EQ(h.Data().Read("Statist.prn"), IvanovStarts(1) + answer + MarkAtStart(c.right ? '5' : '1')) << c.typed;
  }
}

TEST(SessionFlow, EnterOnAnEmptyAnswerLineDoesNothing) {
  TZuntaHarness h;
  h.BuildSchool("class 5A\npupil Ivanov\ntest 1\nfixed 4\nQ\nanswer x\nend\n");
  TUiScript s;
  StartFirstTest(s).Key(kbEnter).Check([](const TUiScreen& screen) { EXPECT_EQ(ItemText(screen), "Q"); });
  s.Type("x").Key(kbEnter).Key(kbEnter).Key(kbEnter);
  Leave(s);
  ASSERT_EQ(h.Run(std::move(s)).exitCode, 0);
  // The record of the right answer follows the start directly, so the Enter on the empty line was
  // not taken as a wrong answer.
  EXPECT_EQ(h.Data().Read("Statist.prn"), IvanovStarts(1) + RightRecord() + MarkAtStart('5'));
}

// Each line is chosen under four seeds. Only the line marked with + may count as right, wherever
// the shuffle puts it.
TEST(SessionFlow, ChoiceLinesAreShuffledAndRightOnlyWhenMarked) {
  struct Case {
    const char* text;
    bool right;
  };
  const Case cases[] = {{"B", true}, {"C", false}, {"A", false}};
  std::set<std::vector<std::string>> orders;
  for (const auto& c : cases) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
      TZuntaHarness h;
      h.SetSeed(seed);
      h.BuildSchool("class 5A\npupil Ivanov\ntest 1\nchoice 4\nQ\nanswers\nA\n+B\nC\nend\n");
      TUiScript s;
      // The order is not known when the script is built, so the keys are worked out once the list
      // is on the screen. If it shows C, A, B and B is wanted, two Downs are returned, and the
      // Enter queued below then takes the line.
      StartFirstTest(s).Decide([&](const TUiScreen& screen) {
        const auto entries = ListEntries(screen);
        orders.insert(entries);
        TUiScript next;
        for (std::size_t i = 0; i < entries.size() && entries[i] != c.text; ++i) next.Key(kbDown);
        return next;
      });
      s.Key(kbEnter).Key(kbEnter).Key(kbEnter);
      Leave(s);
      ASSERT_EQ(h.Run(std::move(s)).exitCode, 0);
      const std::string answer = c.right ? RightRecord() : WrongRecord(c.text);
      EXPECT_EQ(h.Data().Read("Statist.prn"), IvanovStarts(1) + answer + MarkAtStart(c.right ? '5' : '1'))
          << c.text << " seed " << seed;
    }
  }
  // The twelve runs must give at least two orders, or the lines are not being shuffled.
  EXPECT_GT(orders.size(), 1u) << "the lines should not always come in one order";
  // A set of three means that no line was lost or doubled by the shuffle.
  for (const auto& order : orders) EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), 3u);
}

// The two lines read the same, so the program has to remember which one was marked and cannot
// compare texts. The runs take the first and the second line; one of each result comes out only if
// both runs shuffle alike.
TEST(SessionFlow, OfTwoEqualLinesOnlyTheMarkedOneIsRight) {
  int right = 0, wrong = 0;
  for (const int pick : {0, 1}) {
    TZuntaHarness h;
    h.BuildSchool("class 5A\npupil Ivanov\ntest 1\nchoice 4\nQ\nanswers\n+B\nB\nend\n");
    TUiScript s;
    StartFirstTest(s);
    if (pick) s.Key(kbDown);
    s.Key(kbEnter).Key(kbEnter).Key(kbEnter);
    Leave(s);
    ASSERT_EQ(h.Run(std::move(s)).exitCode, 0);
    const std::string log = h.Data().Read("Statist.prn");
    // The log is compared whole, so a run that leaves anything else adds to neither count and
    // fails the test.
    if (log == IvanovStarts(1) + RightRecord() + MarkAtStart('5')) ++right;
    if (log == IvanovStarts(1) + WrongRecord("B") + MarkAtStart('1')) ++wrong;
  }
  EXPECT_EQ(right, 1);
  EXPECT_EQ(wrong, 1);
}

// Escape goes back one step from the pupils to the classes, but from the classes and from the
// chooser straight to the main menu.
TEST(SessionFlow, EscapeRulesOfIdentificationAndChoice) {
  TZuntaHarness h;
  h.BuildSchool(kMab);
  TUiScript s;
  s.Key(kbEnter)
      .Check([](const TUiScreen& screen) { EXPECT_EQ(screen.ModalTitle(), "Классы (группы)"); })
      .Key(kbEsc)
      .Check([](const TUiScreen& screen) { EXPECT_EQ(screen.ModalRole(), "menu"); })
      .Key(kbEnter)
      .Key(kbEnter)
      .Check([](const TUiScreen& screen) { EXPECT_EQ(screen.ModalTitle(), "5A"); })
      .Key(kbEsc)
      .Check([](const TUiScreen& screen) { EXPECT_EQ(screen.ModalTitle(), "Классы (группы)"); })
      .Key(kbEnter)
      .Key(kbEnter)
      .Check([](const TUiScreen& screen) {
        EXPECT_EQ(screen.ModalTitle(), "Список");
        EXPECT_EQ(ListEntries(screen), std::vector<std::string>{"Контрольная  1"});
      })
      .Key(kbEsc)
      .Check([](const TUiScreen& screen) { EXPECT_EQ(screen.ModalRole(), "menu"); });
  Leave(s);
  ASSERT_EQ(h.Run(std::move(s)).exitCode, 0);
  // No test was begun, so the log must not even have been created.
  EXPECT_FALSE(h.Data().Has("Statist.prn"));
}

// A record that cannot be stored is reported: with no place for the
// session's journal at all the session does not begin; once its journal is
// made, every later failure is reported and the session goes on. Nothing
// ever reaches the log a record at a time.
TEST(SessionFlow, ALogThatCannotBeWrittenIsReportedAndTheSessionGoesOn) {
  for (const bool journalMade : {false, true}) {
    SCOPED_TRACE(journalMade ? "the journal is made, appends fail" : "no journal can be made");
    TZuntaHarness h;
    h.BuildSchool(kMab);
    // Stands between the program and the harness's folder and refuses the chosen operations, while
    // the files written by BuildSchool stay readable.
    FailingFolder full(h.Folder());
    full.Refuse(FailingFolder::Operation::Append);
    if (!journalMade) {
      full.Refuse(FailingFolder::Operation::Create);
      // Refusing Create closes only the data folder to the journal; the local place has to be
      // taken away too, or the session could still begin.
      h.UseLocalJournals(nullptr);
    }
    h.UseFolder(full);
    int reports = 0;
    auto count = [&](const TUiScreen& screen) {
      // Adds at most one for each check, so the total tells at how many of the checked points the
      // report was on the screen.
      if (screen.Shows("Позовите учителя")) ++reports;
    };
    TUiScript s;
    StartFirstTest(s);
    if (!journalMade) {
      s.Check(count).Key(kbEnter).Check([](const TUiScreen& screen) { EXPECT_EQ(screen.ModalRole(), "menu"); });
    } else {
      s.Key(kbEnter)  // M
          .Key(kbEnter)
          .Key(kbEnter)
          .Check(count)
          .Key(kbEnter)  // A right, box, failure
          .Type("10")
          .Key(kbEnter)
          .Key(kbEnter)
          .Check(count)
          .Key(kbEnter)
          .Check([](const TUiScreen& screen) { EXPECT_TRUE(screen.Shows("Ваша отметка: 5")); })
          .Key(kbEnter)
          .Check(count)
          .Key(kbEnter);
    }
    Leave(s);
    const TZuntaRun run = h.Run(std::move(s));
    ASSERT_EQ(run.exitCode, 0) << run.failure;
    // The three reports come after A, after B and after the mark. Without a journal there is a
    // single one, after which the main menu is back.
    EXPECT_EQ(reports, journalMade ? 3 : 1);
    EXPECT_EQ(h.Data().Read("Statist.prn"), "") << "no record on its own";
  }
}

// The damaged item is passed over without a key. The choice without lines is still shown, takes
// one Enter, and adds neither points nor a record.
TEST(SessionFlow, ItemsOfUnknownKindAndChoicesWithoutLinesArePassedOver) {
  TZuntaHarness h;
  h.BuildSchool(R"(class 5A
pupil Ivanov
test 1
fixed 3
Damaged
answer x
end
choice 2
No lines
answers
end
fixed 4
Last
answer y
end
)");
  // Changed between BuildSchool and Run, since the description has no way to ask for a kind the
  // program does not know.
  std::string index = h.Data().Read("Indexes.Dat");
  index[1] = 7;  // the first record's kind
  h.Data().Write("Indexes.Dat", index);
  TUiScript s;
  StartFirstTest(s)
      .Check([](const TUiScreen& screen) { EXPECT_EQ(ItemText(screen), "No lines"); })
      .Key(kbEnter)
      .Check([](const TUiScreen& screen) { EXPECT_EQ(ItemText(screen), "Last"); })
      .Type("y")
      .Key(kbEnter)
      .Key(kbEnter)
      .Key(kbEnter);
  Leave(s);
  ASSERT_EQ(h.Run(std::move(s)).exitCode, 0);
  // Only the last item's 4 points count. Had the other two been added, 4 of 9 would be less than
  // half and could not give a 5.
  EXPECT_EQ(h.Data().Read("Statist.prn"), IvanovStarts(1) + RightRecord() + MarkAtStart('5'));
}

// Sums and positions hold any test the files allow: 662 of 700 items of 99
// points answered right are 65 538 points, more than 16 bits hold.
TEST(SessionFlow, TheMarkCountsEveryPointOfALongTest) {
  // 662 * 99 = 65 538, which a 16-bit sum would turn into 2; all 700 items make 69 300, which
  // would turn into 3 764. The true share is about 94.6 percent, a 5.
  constexpr int kItems = 700, kRight = 662;
  std::string school = "class 5A\npupil Ivanov\ntest 1\n";
  for (int i = 0; i < kItems; ++i) school += "fixed 99\nQ\nanswer 1\nend\n";
  TZuntaHarness h;
  h.BuildSchool(school);
  TUiScript s;
  StartFirstTest(s);
  // Two Enters for each item: one confirms the answer, the other closes its box.
  for (int i = 0; i < kItems; ++i) s.Type(i < kRight ? "1" : "2").Key(kbEnter).Key(kbEnter);
  s.Check([](const TUiScreen& screen) {
    EXPECT_TRUE(screen.Shows("Набрано баллов: 65538"));
    EXPECT_TRUE(screen.Shows("из возможных 69300"));
    EXPECT_TRUE(screen.Shows("Ваша отметка: 5"));
  });
  s.Key(kbEnter);
  Leave(s);
  const TZuntaRun run = h.Run(std::move(s));
  ASSERT_EQ(run.exitCode, 0) << run.failure;
  EXPECT_TRUE(h.Data().Read("Statist.prn").ends_with(MarkAtStart('5')));
}

// A test of more items than a 16-bit position counts ends after its last
// item: the items of unknown kind between the first and the last, which are
// passed over without a key, take it past 65 536.
TEST(SessionFlow, ATestOfMoreThan65536ItemsEnds) {
  TZuntaHarness h;
  // No test in the description: the bank's two files are written by hand below, as the index needs
  // records of a kind the builder does not make.
  h.BuildSchool("class 5A\npupil Ivanov\n");
  // The offsets in the index follow from this order. A text block takes two bytes more than its
  // text, so "First" fills 0 to 6, "Last" starts at 7 and the answer at 7 + 6 = 13. Changing a
  // text moves the offsets after it.
  const std::string texts = TextBlock("First") + TextBlock("Last") + AnswerString("y");
  std::string index = IndexRecord(1, 0, 0, 0, 0);
  // These records alone reach the limit for one test; the first and the last item come on top of
  // them.
  for (std::uint32_t i = 0; i < bank::kMaxItemsPerTest; ++i) index += IndexRecord(1, 9, 1, 0, 0);
  index += IndexRecord(1, 2, 4, 7, 13);
  h.Data().Write("VOData.Dat", texts);
  h.Data().Write("Indexes.Dat", index);
  TUiScript s;
  StartFirstTest(s)
      .Check([](const TUiScreen& screen) { EXPECT_EQ(ItemText(screen), "First"); })
      .Key(kbEnter)
      .Check([](const TUiScreen& screen) { EXPECT_EQ(ItemText(screen), "Last"); })
      .Type("y")
      .Key(kbEnter)
      .Key(kbEnter)
      .Check([](const TUiScreen& screen) { EXPECT_TRUE(screen.Shows("Ваша отметка: 5")); })
      .Key(kbEnter);
  Leave(s);
  const TZuntaRun run = h.Run(std::move(s));
  ASSERT_EQ(run.exitCode, 0) << run.failure;
  EXPECT_EQ(h.Data().Read("Statist.prn"), IvanovStarts(1) + RightRecord() + MarkAtStart('5'));
}

TEST(SessionFlow, ATestWithoutPointsGetsNoMarkButAClosingRecord) {
  TZuntaHarness h;
  h.BuildSchool("class 5A\npupil Ivanov\ntest 1\nmessage\nOnly a message\nend\n");
  TUiScript s;
  StartFirstTest(s)
      .Key(kbEnter)
      .Check([](const TUiScreen& screen) {
        // With 0 points possible there is no share to take a mark from, so the box shows the
        // points but no line for the mark.
        EXPECT_TRUE(screen.Shows("из возможных 0"));
        EXPECT_FALSE(screen.Shows("Ваша отметка"));
      })
      .Key(kbEnter);
  Leave(s);
  ASSERT_EQ(h.Run(std::move(s)).exitCode, 0);
  // The session is still closed in the log, by a mark record holding 0.
  EXPECT_EQ(h.Data().Read("Statist.prn"), IvanovStarts(1) + MarkAtStart('0'));
}

namespace {

// A variant of 200 characters of words, and one of 200 characters without a blank.
std::string WordsVariant() {
  // 25 words of 7 characters and 24 blanks make 199, and the full stop makes 200.
  std::string text;
  for (int word = 10; word < 35; ++word)
    text += (text.empty() ? "" : " ") + std::string("ответ") + std::to_string(word);
  return text + ".";
}
std::string UnbrokenVariant() {
  // 20 times 10 letters. The count is in characters; in UTF-8 the text takes 400 bytes.
  std::string text;
  for (int i = 0; i < 20; ++i) text += "АБВГДЕЖЗИК";
  return text;
}

std::string WithoutBlanks(std::string text) {
  // A text broken into rows may lose the blank at each break, so drawn and expected text are
  // compared with their blanks removed.
  std::erase(text, ' ');
  return text;
}

// The text drawn inside the answer list, row after row (UTF-8); fails on a
// character the list's right edge cuts.
std::string DrawnInAnswerList(const TUiScreen& screen) {
  const TViewInfo modal = screen.Modal();
  const TViewInfo* list = FindView(modal, "list");
  if (!list) return {};
  std::vector<TTextRun> runs;
  for (const auto& run : screen.Buffer().TextRuns())
    if (list->Bounds.Contains(run.Where)) runs.push_back(run);
  // Sorting by row alone, and stably, leaves the runs within one row in the order they were drawn.
  std::stable_sort(runs.begin(), runs.end(),
                   [](const TTextRun& a, const TTextRun& b) { return a.Where.Y < b.Where.Y; });
  std::string drawn;
  for (const auto& run : runs) {
    // The run's text is CP866, one byte to a character, so its size times the cell width is its
    // width on the screen.
    EXPECT_LE(run.Where.X + static_cast<int>(run.Text.size()) * kCellWidth, list->Bounds.B.X);
    drawn += cp866::ToUtf8(run.Text);
  }
  return drawn;
}

}  // namespace

TEST(SessionFlow, EveryCharacterOfALongVariantIsDrawnWhenItHasTheFocus) {
  const std::string words = WordsVariant(), unbroken = UnbrokenVariant();
  // Counted in CP866, where each character is one byte.
  ASSERT_EQ(cp866::FromUtf8(words).size(), 200u);
  ASSERT_EQ(cp866::FromUtf8(unbroken).size(), 200u);
  struct Case {
    std::string variant;
    bool right;
  };
  // The first variant is the right one and the second a wrong one, so the long text is also
  // checked in the record of a wrong answer.
  const Case cases[] = {{words, true}, {unbroken, false}};
  for (const auto& c : cases) {
    TZuntaHarness h;
    // 3 rows for each long variant and 5 short ones: more rows than the list shows.
    h.BuildSchool("class 5A\npupil Ivanov\ntest 1\nchoice 4\nQ\nanswers\n+" + words + "\nДа\nНет\n" + unbroken +
                  "\nНе знаю\nИногда\nВсегда\nend\n");
    std::string drawn;
    bool saved = true;
    TUiScript s;
    StartFirstTest(s).Decide([&](const TUiScreen& screen) {
      const auto entries = ListEntries(screen);
      TUiScript next;
      for (std::size_t i = 0; i < entries.size() && entries[i] != c.variant; ++i) next.Key(kbDown);
      // This check is called after the outer lambda has returned, so it may use drawn, saved and
      // c, but not entries or next, which are gone by then.
      next.Check([&](const TUiScreen& focused) {
        drawn = DrawnInAnswerList(focused);
        // Only the variant made of words is saved as a picture; for the other, saved keeps its
        // starting value of true.
        if (c.right) saved = focused.SavePng(std::filesystem::path(ZUNTA_BINARY_DIR) / "choice_view_long_variant.png");
      });
      return next;
    });
    s.Key(kbEnter).Key(kbEnter).Key(kbEnter);  // the answer, its box, the result
    Leave(s);
    ASSERT_EQ(h.Run(std::move(s)).exitCode, 0);
    EXPECT_NE(WithoutBlanks(drawn).find(WithoutBlanks(c.variant)), std::string::npos) << drawn;
    if (!c.right) {
      EXPECT_NE(drawn.find(c.variant), std::string::npos) << "a variant without blanks is drawn as it is";
    }
    EXPECT_TRUE(saved);
    // The variant is chosen with Enter as before, and logged whole.
    const std::string answer = c.right ? RightRecord() : WrongRecord(cp866::FromUtf8(c.variant));
    EXPECT_EQ(h.Data().Read("Statist.prn"), IvanovStarts(1) + answer + MarkAtStart(c.right ? '5' : '1'));
  }
}
