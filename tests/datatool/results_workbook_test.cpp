// zunta-data results beyond the sessions' rows: the points and share
// columns, the rows of pupils without a session (--with-absent), and the
// workbook (-o FILE.xlsx) read back by openpyxl with each cell's type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datatool/data_tool.h"
#include "support/layout_bytes.h"
#include "support/points_school.h"
#include "support/temp_folder.h"
#include "support/workbook_cells.h"
#include "tool_runs.h"

namespace datatool {
namespace {

using namespace testing_support;

// The school of points as class 5А (pupil file 3), and 6Б (4), where Орлова
// took test 2, which has no items: her points are not known; Зайцев took none.
void WriteSchool(const TempFolder& temp) {
  // Pupils, index, texts and the sessions of Петров and Сидоров come ready made from the shared
  // fixture; what this function adds is the second class and the session of Орлова.
  const TPointsSchool school = PointsSchool();
  temp.Write("VOData.Dat", school.ItemTexts);
  temp.Write("Indexes.Dat", school.Index);
  temp.Write("Class.dat", ClassRecordUtf8("5А", 3) + ClassRecordUtf8("6Б", 4));
  temp.Write("Clas3.dat", school.Pupils5A);
  temp.Write("Clas4.dat", PupilFileUtf8({"Орлова", "Зайцев"}));
  // The order of these pieces is the order of the log. Орлова of 6Б stands between the two pupils
  // of 5А, so the --all case can tell rows in log order from rows grouped by class.
  temp.Write("Statist.prn", school.PetrovSessions + StartRecordUtf8("Орлова", "6Б", 2, LogStamp(6, 3, 1998, 9, 0, 0)) +
                                RightRecord() + MarkRecord('5', LogStamp(6, 3, 1998, 9, 1, 0)) + school.SidorovSession);
}

// The byte order mark, semicolons and CRLF are part of the expected bytes. There are fifteen
// columns, three of them for answers; a row with fewer answers is padded with empty fields.
constexpr const char* kHeader =
    "\xEF\xBB\xBFУченик;Класс;Контрольная;Начало;Конец;Отметка;Баллы;Из возможных;Доля, %;Состояние;Верных;Неверных;"
    "Ответ 1;Ответ 2;Ответ 3\r\n";
// The share is cut down, not rounded: 4 of 6 is 66.67 and gives 66. The answer =1+1 gets an
// apostrophe in front, which keeps a spreadsheet from running it as a formula. The second session
// was broken off after one wrong answer, so it has an end but no mark.
constexpr const char* kPetrov =
    "Петров;5А;7;1997-12-21 10:30:05;1997-12-21 10:41:00;3;4;6;66;завершён;2;1;+;'=1+1;+\r\n"
    "Петров;5А;7;1998-03-05 09:00:00;1998-03-05 09:05:00;;0;6;0;прерван учеником;0;1;5;;\r\n";
// A session the log does not finish leaves both the end and the mark empty, while its points still
// count: 1 of 6 gives 16.
constexpr const char* kSidorov = "Сидоров;5А;7;1997-12-22 08:01:02;;;1;6;16;не завершён;1;0;+;;\r\n";

TEST(ResultsColumns, PointsShareAndThePupilsWithoutASession) {
  TempFolder temp;
  WriteSchool(temp);
  // With a class and a test chosen, the row of an absent pupil carries the test number 7; with
  // --all the number stays empty, since no single test is meant. Орлова has a mark but empty
  // points, possible points and share, because unknown points must not read as 0.
  const struct {
    std::vector<std::string> Options;
    std::string Expected;
  } cases[] = {
      {{"--class", "5А", "--test", "7"}, std::string(kHeader) + kPetrov + kSidorov},
      {{"--class", "5А", "--test", "7", "--with-absent"},
       std::string(kHeader) + kPetrov + kSidorov + "Иванов;5А;7;;;;;;;нет сеанса;;;;;\r\n"},
      // Every session in log order, then whoever of every class has none at all.
      {{"--all", "--with-absent"},
       std::string(kHeader) + kPetrov +
           "Орлова;6Б;2;1998-03-06 09:00:00;1998-03-06 09:01:00;5;;;;завершён;1;0;+;;\r\n" + kSidorov +
           "Иванов;5А;;;;;;;;нет сеанса;;;;;\r\nЗайцев;6Б;;;;;;;;нет сеанса;;;;;\r\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"--dir", temp.Path().string(), "results"};
    arguments.insert(arguments.end(), c.Options.begin(), c.Options.end());
    SCOPED_TRACE(c.Options.back());
    const TRun run = RunTool(arguments);
    EXPECT_EQ(run.code, kExitOk) << run.err;
    EXPECT_EQ(run.written, c.Expected);
  }
}

TEST(ResultsWorkbookFile, OneClassAndTestWithTypedCells) {
  // Without openpyxl the cells cannot be read back, so the test is skipped instead of failing.
  if (!HasWorkbookReader()) GTEST_SKIP() << "python3-openpyxl not installed";
  TempFolder temp;
  WriteSchool(temp);
  // The title in this side file has to turn up in the workbook's title and its first row.
  temp.Write("Test007.jsn", R"({"format": 1, "settings": {"title": "Дроби"}})");
  // The capital .XLSX is deliberate: the extension must select the workbook whatever its case.
  // Standard output then stays empty.
  const TRun run =
      RunTool({"--dir", temp.Path().string(), "results", "--class", "5А", "--test", "7", "-o", temp.PathOf("5А.XLSX")});
  EXPECT_EQ(run.code, kExitOk) << run.err;
  EXPECT_EQ(run.written, "");
  // Unlike the text table, the workbook lists Иванов without --with-absent. Attempts count per
  // pupil, so Петров has 1 and 2. Question cells hold points that add up to the total, 1 + 0 + 3 =
  // 4, and a question not reached has no cell in the line. Numbers appear without quotes and texts
  // with them, which is how a cell's type is checked.
  EXPECT_EQ(WorkbookLines(temp.PathOf("5А.XLSX")),
            (std::vector<std::string>{
                "sheet 5А №7",
                "title 5А, контрольная 7: Дроби",
                "\"5А, контрольная 7: Дроби\"",
                "",
                "\"Ученик\" | \"Попытка\" | \"Дата\" | \"Баллы\" | \"Из возможных\" | \"Доля, %\" | \"Отметка\" | "
                "\"Вопрос 1\" | \"Вопрос 2\" | \"Вопрос 3\"",
                "\"Иванов\"",
                "\"Петров\" | 1 | date 1997-12-21 10:30:05 | 4 | 6 | 66 | 3 | 1 | 0 | 3",
                "\"Петров\" | 2 | date 1998-03-05 09:00:00 | 0 | 6 | 0 | \"П\" | 0",
                "\"Сидоров\" | 1 | date 1997-12-22 08:01:02 | 1 | 6 | 16 | \"Н\" | 1",
                "",
                "\"Отметка: 5–1 — отметка за работу; П — работа прервана учеником; Н — работа не закончена "
                "(программа была остановлена); «-» — контрольная без отметки.\"",
                "\"Попытка — номер работы ученика по этой контрольной. Вопрос N — баллы за ответ на N-й вопрос "
                "контрольной («+» или «-», когда баллы вопроса неизвестны); пусто — вопрос не задавался.\"",
            }));
}

TEST(ResultsWorkbookFile, IsRefusedForEveryClassAndWhereItCannotBeWritten) {
  TempFolder temp;
  WriteSchool(temp);
  // One sheet holds one class and one test, so --all with a workbook is an error of usage, whereas
  // the missing folder below is a failure of the run.
  const TRun all = RunTool({"--dir", temp.Path().string(), "results", "--all", "-o", temp.PathOf("all.xlsx")});
  EXPECT_EQ(all.code, kExitUsage);
  EXPECT_EQ(all.err,
            "zunta-data: таблица Excel (.xlsx) пишется для одного класса и одной контрольной: укажите --class и "
            "--test\nСправка: zunta-data results --help\n");
  const std::string nowhere = temp.PathOf("no/such/dir/5А.xlsx");
  const TRun unwritable =
      RunTool({"--dir", temp.Path().string(), "results", "--class", "5А", "--test", "7", "-o", nowhere});
  EXPECT_EQ(unwritable.code, kExitFailed);
  // A search that may match at position 0 alone is a test of the prefix; the reason after the
  // colon is left open.
  EXPECT_EQ(unwritable.err.rfind("zunta-data: не удалось записать файл " + nowhere + ": ", 0), 0u) << unwritable.err;
  EXPECT_FALSE(temp.Has("all.xlsx"));
  // The missing folders must not have been created on the way to the failed write.
  EXPECT_FALSE(temp.Has("no"));
}

}  // namespace
}  // namespace datatool
