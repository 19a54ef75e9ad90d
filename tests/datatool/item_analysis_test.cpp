// The item analysis on small logs whose figures are worked out by hand.
#include "datatool/item_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/bank/item_index.h"
#include "data/session/session_reader.h"
#include "datatool/analysis_report.h"
#include "datatool/data_tool.h"
#include "datatool/results_table.h"
#include "datatool/session_facts.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"

namespace datatool {
namespace {

using namespace testing_support;
using testing_support::TempFolder;

// Test 2: a message, a choice item (Париж right, Лион, Марсель), a
// fixed-answer item (4).
void WriteTest(const TempFolder& temp) {
  // The blocks lie one after another in the file and the index reaches them by byte offset, so the
  // sums below must follow the same order as the Write call. A new block has to go into both.
  const std::string message = TextBlock("Начнём"_cp);
  const std::string choice = TextBlock("Столица Франции?"_cp);
  const std::string lines = TextBlock("+Париж\r\nЛион\r\nМарсель"_cp);
  // The text has two lines, while the figures quote only the first: the Text expected of this item
  // is "2+2?".
  const std::string fixed = TextBlock("2+2?\r\nвторая строка"_cp);
  const std::string answer = AnswerString("4");
  temp.Write("VOData.Dat", message + choice + lines + fixed + answer);
  const auto at = [](std::size_t n) { return static_cast<std::uint32_t>(n); };
  // Each offset is the end of the block before it: the message starts at 0, the choice item at
  // message.size(), its lines after its text, and so on up to the answer of the fixed item.
  const std::size_t c = message.size(), l = c + choice.size(), f = l + lines.size(), a = f + fixed.size();
  // The second field tells the kinds apart: 0 for the message, 1 for the choice item, 2 for the
  // fixed answer. The message takes the first place in the test, which is why the items stand at
  // positions 2 and 3.
  temp.Write("Indexes.Dat",
             IndexRecord(2, 0, 0, 0, 0) + IndexRecord(2, 1, 3, at(c), at(l)) + IndexRecord(2, 2, 2, at(f), at(a)));
}

std::string When(std::uint16_t day) { return LogStamp(day, 3, 2024, 9, 0, 0); }

// Five sessions of 7Б (marks 5, 4, 2, 3 and one abandoned) and one of 17Б,
// which the exact class match leaves out:
//            choice         fixed
//   mark 5   right          right
//   mark 4   right          wrong "5"
//   mark 2   wrong Лион     wrong "5"
//   mark 3   wrong Лион     right
//   abandon  wrong Марсель  -
void WriteLog(const TempFolder& temp) {
  // "17Б" ends in "7Б", so a search for the name inside the class field would take in that session
  // too and give six sessions instead of five.
  temp.Write("Class.dat", ClassRecord("7Б"_cp, 1) + ClassRecord("17Б"_cp, 2));
  // The answer records name no item: the first after a start belongs to the choice item and the
  // second to the fixed one, so their order is what ties them to the table above. A wrong answer
  // carries the text the pupil gave, a right one carries none.
  temp.Write("Statist.prn",
             StartRecord("Аня"_cp, "7Б"_cp, 2, When(1)) + RightRecord() + RightRecord() + MarkRecord("5", When(1)) +
                 StartRecord("Боря"_cp, "7Б"_cp, 2, When(2)) + RightRecord() + WrongRecord("5") +
                 MarkRecord("4", When(2)) + StartRecord("Вера"_cp, "7Б"_cp, 2, When(3)) + WrongRecord("Лион"_cp) +
                 WrongRecord("5") + MarkRecord("2", When(3)) + StartRecord("Гоша"_cp, "17Б"_cp, 2, When(3)) +
                 WrongRecord("x") + WrongRecord("y") + MarkRecord("1", When(3)) +
                 StartRecord("Даша"_cp, "7Б"_cp, 2, When(4)) + WrongRecord("Лион"_cp) + RightRecord() +
                 MarkRecord("3", When(4)) + StartRecord("Егор"_cp, "7Б"_cp, 2, When(5)) + WrongRecord("Марсель"_cp) +
                 AbortRecord(When(5)));
}

// Test 2 and class 7Б are fixed here, so a log has to be written for them. The tests read the
// result after the folder, the index and the list are gone, so it must own its texts.
TTestAnalysis Analyse(const TempFolder& temp) {
  platform::TDiskFolder folder(temp.Path());
  bank::TItemIndex index;
  index.LoadIndex(folder);
  // The facts' answers lie in the sessions, which are kept till the end.
  const session::TSessionList list = session::LoadSessions(folder, 2, "7Б"_cp);
  std::vector<TSessionFacts> facts;
  for (const session::TSessionRecord& record : list.Sessions) facts.push_back(FactsOfClassSession(record, "7Б"_cp));
  return AnalyseTest(folder, index, 2, facts);
}

TEST(ItemAnalysis, FiguresOfASmallLog) {
  TempFolder temp;
  WriteTest(temp);
  WriteLog(temp);
  const TTestAnalysis analysis = Analyse(temp);
  EXPECT_EQ(analysis.Sessions, 5u);
  // The abandoned session is one of the five but has no mark, so the figures that need marks rest
  // on four.
  EXPECT_EQ(analysis.MarkedSessions, 4u);
  // The abandoned session has one answer for two items, yet that is no sign of a change: only
  // finished sessions are held to the full count.
  EXPECT_FALSE(analysis.ItemsChanged());
  // The message gives no entry, which leaves two. ASSERT ends the test on any other size, before
  // the indexing below could run past the end.
  ASSERT_EQ(analysis.Items.size(), 2u);

  const TItemFigures& choice = analysis.Items[0];
  // Number counts the questions alone and Position every record of the test, so the message before
  // this item makes them 1 and 2.
  EXPECT_EQ(choice.Number, 1u);
  EXPECT_EQ(choice.Position, 2u);
  EXPECT_EQ(choice.Text, "Столица Франции?"_cp);
  // The abandoned session did answer this item and counts here, which gives the share 2 / 5 = 0.4.
  EXPECT_EQ(choice.Answered, 5);
  EXPECT_EQ(choice.Right, 2);
  EXPECT_DOUBLE_EQ(*choice.RightShare, 0.4);
  // Marked sessions: right 1 1 0 0, marks 5 4 2 3. Mean 3.5, s = sqrt(1.25),
  // M1 = 4.5, M0 = 2.5, p = q = 0.5: r = 2 / sqrt(1.25) * 0.5 = 0.894427...
  ASSERT_TRUE(choice.Discrimination);
  // The deviation divides by the number of marks, not by one less: the squares 2.25 + 0.25 + 2.25
  // + 0.25 make 5, and 5 / 4 = 1.25. Dividing by 3 would give 0.7746 and fail here.
  EXPECT_NEAR(*choice.Discrimination, 0.894427, 1e-6);
  // The more frequent answer comes first. "Марсель" is from the abandoned session, so wrong
  // answers are gathered from unmarked sessions too, unlike the discrimination.
  EXPECT_EQ(choice.FrequentWrong,
            (std::vector<std::pair<std::string, int>>{{std::string("Лион"_cp), 2}, {std::string("Марсель"_cp), 1}}));

  const TItemFigures& fixed = analysis.Items[1];
  EXPECT_EQ(fixed.Position, 3u);
  EXPECT_EQ(fixed.Text, "2+2?");
  // The abandoned session stopped before this item, so the share is taken over the four who
  // answered, 2 / 4, and not over the five sessions.
  EXPECT_EQ(fixed.Answered, 4);
  EXPECT_EQ(fixed.Right, 2);
  EXPECT_DOUBLE_EQ(*fixed.RightShare, 0.5);
  // Right 1 0 0 1, marks 5 4 2 3: M1 = 4, M0 = 3: r = 1 / sqrt(1.25) * 0.5 = 0.447213...
  EXPECT_NEAR(*fixed.Discrimination, 0.447214, 1e-6);
  EXPECT_EQ(fixed.FrequentWrong, (std::vector<std::pair<std::string, int>>{{"5", 2}}));
}

// The correlation needs a mean mark for the right answers, one for the wrong answers, and a spread
// of marks to divide by. Without a wrong answer one mean is missing, and with equal marks the
// spread is 0, so the value stays empty instead of turning into a number.
TEST(ItemAnalysis, NoDiscriminationWhenEveryAnswerIsRightOrMarksAreEqual) {
  TempFolder temp;
  WriteTest(temp);
  temp.Write("Statist.prn", StartRecord("А"_cp, "7Б"_cp, 2, When(1)) + RightRecord() + RightRecord() +
                                MarkRecord("4", When(1)) + StartRecord("Б"_cp, "7Б"_cp, 2, When(2)) + RightRecord() +
                                WrongRecord("3") + MarkRecord("4", When(2)));
  const TTestAnalysis analysis = Analyse(temp);
  EXPECT_FALSE(analysis.Items[0].Discrimination);  // every answer right
  EXPECT_FALSE(analysis.Items[1].Discrimination);  // both marks 4
  // The share needs no marks, so it is there even without the discrimination: one right answer of
  // two.
  EXPECT_DOUBLE_EQ(*analysis.Items[1].RightShare, 0.5);
}

TEST(ItemAnalysis, SaysWhenTheItemsChangedAfterTheSessions) {
  TempFolder temp;
  WriteTest(temp);
  // Three answers for two items; a finished session with one; a line the item does not have.
  temp.Write("Statist.prn", StartRecord("А"_cp, "7Б"_cp, 2, When(1)) + RightRecord() + RightRecord() + RightRecord() +
                                MarkRecord("5", When(1)) + StartRecord("Б"_cp, "7Б"_cp, 2, When(2)) +
                                WrongRecord("Рим"_cp) + MarkRecord("1", When(2)));
  const TTestAnalysis analysis = Analyse(temp);
  EXPECT_TRUE(analysis.ItemsChanged());
  EXPECT_EQ(analysis.SessionsWithMoreAnswers, 1u);
  EXPECT_EQ(analysis.FinishedWithFewerAnswers, 1u);
  // "Рим" is none of Париж, Лион and Марсель. The second session raises both this count and the
  // one above, as one session can show several signs of a change.
  EXPECT_EQ(analysis.AnswersNotAmongLines, 1u);
  const std::vector<std::string> lines = AnalysisLines(analysis, 2, "7Б"_cp);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(cp866::ToUtf8(lines[1]),
            "Внимание: сеансов с ответами сверх числа вопросов: 1; вопросы контрольной менялись после них.");
  EXPECT_EQ(cp866::ToUtf8(lines[2]),
            "Внимание: завершённых сеансов, где ответов меньше, чем вопросов: 1; вопросы контрольной менялись.");
  EXPECT_EQ(cp866::ToUtf8(lines[3]),
            "Внимание: неверных ответов, которых нет среди вариантов их вопроса: 1; вопросы контрольной менялись.");
}

TEST(ItemAnalysis, TheCommandShowsTheFigures) {
  TempFolder temp;
  WriteTest(temp);
  WriteLog(temp);
  platform::TCapturedConsole out, err;
  // The third member takes the bytes of a table. This run asks for none, so the function only
  // reports success.
  TDataToolIo io{out, err, [](std::string_view) { return true; }};
  // The class is given in UTF-8 while the log holds it in code page 866, so the sessions are found
  // only if the name is converted before the match.
  EXPECT_EQ(RunDataTool({"--dir", temp.Path().string(), "analysis", "--class", "7Б", "--test", "2"}, io), kExitOk);
  EXPECT_EQ(err.Text(), "");
  // Figures are rounded to two places and written with a decimal comma: 0.894427 becomes 0,89 and
  // 0.447214 becomes 0,45.
  EXPECT_EQ(cp866::ToUtf8(out.Text()),
            "Контрольная 2, класс 7Б: сеансов 5, из них с отметкой 4.\n"
            "Различительная сила: точечно-бисериальная корреляция верности ответа с отметкой.\n"
            "\n"
            "Вопрос 1 (с выбором ответа, 2-й в контрольной): Столица Франции?\n"
            "  ответили: 5, верно: 2 (40%)\n"
            "  различительная сила: 0,89\n"
            "  частые неверные ответы: \"Лион\" (2), \"Марсель\" (1)\n"
            "\n"
            "Вопрос 2 (с ответом, 3-й в контрольной): 2+2?\n"
            "  ответили: 4, верно: 2 (50%)\n"
            "  различительная сила: 0,45\n"
            "  частые неверные ответы: \"5\" (2)\n");
}

// The figures of a damaged log are shown, with the warning, and the command
// fails, so that a script never takes them for those of the whole log.
TEST(ItemAnalysis, TheCommandOverADamagedLogWarnsAndFails) {
  TempFolder temp;
  WriteTest(temp);
  WriteLog(temp);
  // Three bytes of a further record make a log that breaks off inside it. The sessions before it
  // are whole, so their figures stay the same.
  temp.Write("Statist.prn", temp.Read("Statist.prn") + WrongRecord("xyz").substr(0, 3));
  platform::TCapturedConsole out, err;
  TDataToolIo io{out, err, [](std::string_view) { return true; }};
  EXPECT_EQ(RunDataTool({"--dir", temp.Path().string(), "analysis", "--class", "7Б", "--test", "2"}, io), kExitFailed);
  EXPECT_NE(cp866::ToUtf8(err.Text()).find("журнал сеансов Statist.prn повреждён"), std::string::npos) << err.Text();
  EXPECT_NE(cp866::ToUtf8(out.Text()).find("сеансов 5, из них с отметкой 4"), std::string::npos);
}

TEST(ItemAnalysis, TheCommandPointsOutAClassTheListLacks) {
  TempFolder temp;
  WriteTest(temp);
  WriteLog(temp);
  platform::TCapturedConsole out, err;
  TDataToolIo io{out, err, [](std::string_view) { return true; }};
  // A Latin B typed for the Cyrillic Б.
  EXPECT_EQ(RunDataTool({"--dir", temp.Path().string(), "analysis", "--class", "7B", "--test", "2"}, io), kExitOk);
  // An unknown class is a warning and no failure: it goes to the error stream, and the heading
  // with no sessions is still printed.
  EXPECT_EQ(cp866::ToUtf8(err.Text()), "zunta-data: класса \"7B\" нет в списке классов Class.dat\n");
  EXPECT_NE(cp866::ToUtf8(out.Text()).find("сеансов 0"), std::string::npos);
}

TEST(ItemAnalysis, TheCommandWritesACsvTable) {
  TempFolder temp;
  WriteTest(temp);
  WriteLog(temp);
  platform::TCapturedConsole out, err;
  std::string written;
  // The table comes to this function and not to the console. Appending keeps the result right
  // whether it arrives in one piece or in several.
  TDataToolIo io{out, err, [&](std::string_view bytes) {
                   written.append(bytes);
                   return true;
                 }};
  EXPECT_EQ(RunDataTool({"analysis", "--csv", "--class", "7Б", "--test", "2", "--dir", temp.Path().string()}, io),
            kExitOk);
  // The byte order mark marks the text as UTF-8. Fields are parted by semicolons, as the comma is
  // the decimal sign, and a field with quotes is quoted itself with the inner quotes doubled.
  EXPECT_EQ(written,
            "\xEF\xBB\xBF"
            "Вопрос;Место в контрольной;Вид;Текст;Ответили;Верно;Доля верных;Различительная сила;"
            "Частые неверные ответы\r\n"
            "1;2;с выбором ответа;Столица Франции?;5;2;0,40;0,89;\"\"\"Лион\"\" (2), \"\"Марсель\"\" (1)\"\r\n"
            "2;3;с ответом;2+2?;4;2;0,50;0,45;\"\"\"5\"\" (2)\"\r\n");
}

// Test 3: one item of several right variants (2 and 4 of 2, 3, 4; partial
// credit), stored as the choice item it stands for. One pupil earned half
// its points (a wrong answer), one all of them.
TEST(ItemAnalysis, AnItemOfANewKindCountsItsSharesOfPoints) {
  TempFolder temp;
  const std::string text = TextBlock("Чётные?"_cp), variants = TextBlock("+2\r\n3\r\n4");
  temp.Write("VOData.Dat", text + variants);
  // The eight bytes that start with 0xA1 and the key "00000000000000a1" in the settings name the
  // same item, the lowest byte being stored first. Change one and the settings no longer belong to
  // the item.
  temp.Write("Indexes.Dat",
             IndexRecord(3, 1, 3, 0, static_cast<std::uint32_t>(text.size()), {0xA1, 0, 0, 0, 0, 0, 0, 0}));
  temp.Write("Test003.jsn", R"({"format": 1, "items": {"00000000000000a1": {"kind": "several", "scoring": "partial",
      "variants": [{"text": "2", "right": true}, {"text": "3"}, {"text": "4", "right": true}]}}})");
  std::vector<TSessionFacts> facts(2);
  // Points are counted in thousandths: 1500 is 1.5 of the 3 possible, which the results table
  // shows as "1,5" and 50 percent.
  facts[0].Answers = {{false, "2", 1, 1500, 3}};
  facts[0].Points = side::TPointsEarned{1, 3, 1500};
  facts[1].Answers = {{true, "", 1, 3000, 3}};
  facts[1].Points = side::TPointsEarned{3, 3, 3000};
  for (TSessionFacts& session : facts) {
    session.Test = 3;
    session.ItemsKnown = true;
  }
  platform::TDiskFolder folder(temp.Path());
  bank::TItemIndex index;
  index.LoadIndex(folder);
  const TTestAnalysis analysis = AnalyseTest(folder, index, 3, facts);
  ASSERT_EQ(analysis.Items.size(), 1u);
  const TItemFigures& item = analysis.Items.front();
  EXPECT_EQ(item.NewKind, side::TNewKind::kSeveral);
  // Only the answer that earned all its points counts as right, so the share of right answers is 1
  // / 2, while the share of points is (1.5 + 3) / (3 + 3) = 0.75.
  EXPECT_EQ(item.Right, 1);
  EXPECT_DOUBLE_EQ(item.RightShare.value(), 0.5);
  EXPECT_DOUBLE_EQ(item.PointsShare.value(), 0.75);
  EXPECT_EQ(analysis.AnswersNotAmongLines, 0u);  // "2" is no line of the stored item, and need not be

  const std::vector<TCsvRow> table = AnalysisTable(analysis);
  // This column stands where the table of plain items above has the discrimination.
  EXPECT_EQ(table[0][7], "Доля баллов");
  EXPECT_EQ(table[1][2], "с несколькими верными");
  EXPECT_EQ(table[1][7], "0,75");
  const std::vector<std::string> lines = AnalysisLines(analysis, 3, "7Б"_cp);
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), std::string("  набрано баллов с частичным зачётом: 75% возможных"_cp)),
      lines.end());

  const std::vector<TCsvRow> results = ResultsTable(facts);
  EXPECT_EQ(std::vector<std::string>(results[0].begin() + 6, results[0].begin() + 9),
            (std::vector<std::string>{"Баллы", "Из возможных", "Доля, %"}));
  EXPECT_EQ(std::vector<std::string>(results[1].begin() + 6, results[1].begin() + 9),
            (std::vector<std::string>{"1,5", "3", "50"}));
  EXPECT_EQ(std::vector<std::string>(results[2].begin() + 6, results[2].begin() + 9),
            (std::vector<std::string>{"3", "3", "100"}));
  // The last column holds the answer to the only item: a wrong one as the pupil gave it, a right
  // one as a plus.
  EXPECT_EQ(results[1].back(), "2");
  EXPECT_EQ(results[2].back(), "+");
}

}  // namespace
}  // namespace datatool
