// The results list saved as a workbook from the statistics screen (F2 and
// the menu's "~Т~аблица Excel"), read back by openpyxl with each cell's type,
// and the box that names the file or says why none was saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/commands.h"
#include "platform/cp866.h"
#include "stats/results_dialog.h"
#include "stats/stats_world.h"
#include "support/layout_bytes.h"
#include "support/points_school.h"
#include "support/workbook_cells.h"
#include "ui/ui_checks.h"

using namespace testing_support;

namespace {

// The school of points, class 5А being pupil file 3 of the world.
void WriteSchool(TStatsWorld& w) {
  const TPointsSchool school = PointsSchool();
  w.data.Write("VOData.Dat", school.ItemTexts);
  w.data.Write("Indexes.Dat", school.Index);
  // LoadIndex reads the folder, so the question texts and the index file must be written before
  // this call.
  w.index.LoadIndex(w.folder);
  w.data.Write("Clas3.dat", school.Pupils5A);
  w.data.Write("Statist.prn", school.PetrovSessions + school.SidorovSession);
}

// What the box in front shows.
std::string BoxText(const TUiScreen& screen) {
  // The modal view is kept in a local because the pointer FindView gives is used after the call.
  // Without a text view the result is empty, which matches no expected message.
  const TViewInfo modal = screen.Modal();
  const TViewInfo* text = FindView(modal, "text");
  return text ? TextUtf8(*text) : "";
}

// Text cells stand in quotes and numbers bare, so a mark of 3 is a number while П and Н are text.
// The percentage drops its fraction: 4 of 6 is 66.7 and shows 66, 1 of 6 shows 16. Points add up
// over the questions, 1 + 0 + 3 = 4. A session broken off after one question has no cells for the
// others, and a pupil without sessions has only a name.
const std::vector<std::string> kWorkbook = {
    "sheet 5А №7",
    "title 5А, контрольная 7",
    "\"5А, контрольная 7\"",
    "",
    "\"Ученик\" | \"Попытка\" | \"Дата\" | \"Баллы\" | \"Из возможных\" | \"Доля, %\" | \"Отметка\" | \"Вопрос 1\" | "
    "\"Вопрос 2\" | \"Вопрос 3\"",
    "\"Иванов\"",
    "\"Петров\" | 1 | date 1997-12-21 10:30:05 | 4 | 6 | 66 | 3 | 1 | 0 | 3",
    "\"Петров\" | 2 | date 1998-03-05 09:00:00 | 0 | 6 | 0 | \"П\" | 0",
    "\"Сидоров\" | 1 | date 1997-12-22 08:01:02 | 1 | 6 | 16 | \"Н\" | 1",
    "",
    "\"Отметка: 5–1 — отметка за работу; П — работа прервана учеником; Н — работа не закончена (программа была "
    "остановлена); «-» — контрольная без отметки.\"",
    "\"Попытка — номер работы ученика по этой контрольной. Вопрос N — баллы за ответ на N-й вопрос контрольной («+» "
    "или «-», когда баллы вопроса неизвестны); пусто — вопрос не задавался.\"",
};

}  // namespace

TEST(ResultsWorkbook, F2AndTheMenuSaveTheClassWithTypedCellsAndABoxSaysWhere) {
  if (!HasWorkbookReader()) GTEST_SKIP() << "python3-openpyxl not installed";
  std::vector<std::string> boxes;
  const auto noteBox = [&](const TUiScreen& screen) { boxes.push_back(BoxText(screen)); };
  TUiScript s;
  // F2 saves at once and Enter closes the box. Then Esc opens the menu, where Down goes to the
  // second row; the last Esc, End and Enter take the bottom row, which makes Exec return cmLeave.
  s.Key(kbF2).Check(noteBox).Key(kbEnter);
  s.Key(kbEsc).Key(kbDown).Key(kbEnter).Check(noteBox).Key(kbEnter);  // "~Т~аблица Excel"
  s.Key(kbEsc).Key(kbEnd).Key(kbEnter);
  TStatsWorld w(std::move(s));
  WriteSchool(w);
  TResultsDialog dialog(w.context, 7);
  EXPECT_EQ(w.harness.Exec(dialog), cmLeave);

  // The default folder, made in the data folder; the second file beside the first.
  const std::filesystem::path folder = (w.data.Path() / "Таблицы").lexically_normal();
  // Test 7 is written as 07. The second save finds the first name taken and adds _2 instead of
  // overwriting it.
  const std::string first = "5А_контрольная_07_1997-12-21.xlsx", second = "5А_контрольная_07_1997-12-21_2.xlsx";
  // Stops here if a box was missed, since the next lines index the vector.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "Таблица сохранена в файл\r" + first + "\rв папке\r" + folder.string());
  EXPECT_EQ(boxes[1], "Таблица сохранена в файл\r" + second + "\rв папке\r" + folder.string());
  EXPECT_EQ(WorkbookLines((folder / first).string()), kWorkbook);
  EXPECT_EQ(WorkbookLines((folder / second).string()), kWorkbook);
  // Nothing else went into either folder.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // directory_iterator gives no set order. Sorted, the first name leads, because its '.' comes
  // before the '_' of the second.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{first, second}));
}

TEST(ResultsWorkbook, TheFolderOfTheSettingsIsUsedAndOneThatCannotBeMadeIsSaidInABox) {
  TempFolder elsewhere;
  // A plain file in the middle of the path makes creating the folder fail, whatever rights the
  // test runs with.
  elsewhere.Write("blocked", "a file where the folder would go");
  const struct {
    std::string Setting;
    std::string Box;  // empty: saved there
  } cases[] = {
      {(elsewhere.Path() / "school/results").string(), ""},
      {(elsewhere.Path() / "blocked/results").string(), "Таблица не сохранена.\rне удалось создать папку " +
                                                            (elsewhere.Path() / "blocked/results").string() +
                                                            ": Not a directory."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Setting);
    std::string box;
    TUiScript s;
    s.Key(kbF2).Check([&](const TUiScreen& screen) { box = BoxText(screen); }).Key(kbEnter);
    s.Key(kbEsc).Key(kbEnd).Key(kbEnter);
    TStatsWorld w(std::move(s));
    WriteSchool(w);
    // The path goes into the JSON as it stands, so it must hold no quote or backslash.
    w.data.Write("Zunta.jsn", R"({"format": 1, "workbooks": ")" + c.Setting + R"("})");
    TResultsDialog dialog(w.context, 7);
    EXPECT_EQ(w.harness.Exec(dialog), cmLeave);
    if (c.Box.empty()) {
      EXPECT_EQ(box, "Таблица сохранена в файл\r5А_контрольная_07_1997-12-21.xlsx\rв папке\r" + c.Setting);
      EXPECT_TRUE(std::filesystem::is_regular_file(c.Setting + "/5А_контрольная_07_1997-12-21.xlsx"));
    } else {
      EXPECT_EQ(box, c.Box);
    }
    // Neither case may fall back to the default folder, not even the one that fails.
    EXPECT_FALSE(std::filesystem::exists(w.data.Path() / "Таблицы"));
  }
  EXPECT_EQ(elsewhere.Read("blocked"), "a file where the folder would go");
}
