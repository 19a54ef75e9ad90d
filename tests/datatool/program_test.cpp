// zunta-data as the user meets it: its command line, exit codes, messages
// and the encoding of what it writes to the terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "data/bank/bank_editing.h"
#include "datatool/data_tool.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"
#include "support/test_accounts.h"
#include "tool_runs.h"
#include "version.h"

extern char** environ;

namespace datatool {
namespace {

using namespace testing_support;
using testing_support::TempFolder;

// One wrong command line. The name becomes part of the test's name, so it must be unique and made
// of letters and digits, without blanks.
struct TUsageCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* message;  // the first line on standard error
};

class DataToolUsage : public ::testing::TestWithParam<TUsageCase> {};

// Only the first line of the error is compared whole; the rest need just mention --help, so the
// help hint can be reworded without touching the table. If there is no line feed, find gives npos
// and substr takes the whole text.
TEST_P(DataToolUsage, IsRefusedWithExitTwoAndAMessage) {
  const TRun run = RunTool(GetParam().arguments);
  EXPECT_EQ(run.code, kExitUsage);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.substr(0, run.err.find('\n')), GetParam().message);
  EXPECT_NE(run.err.find("--help"), std::string::npos);
}

// Each row becomes a test of its own, named by the function at the end, so a single row can be run
// with a filter on its name.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataToolUsage,
    ::testing::Values(
        TUsageCase{"Nothing", {}, "zunta-data: не указана команда"},
        TUsageCase{"UnknownCommand", {"frob"}, "zunta-data: неизвестная команда \"frob\""},
        TUsageCase{"UnknownOption", {"check", "--fast"}, "zunta-data: неизвестный параметр \"--fast\""},
        TUsageCase{"OptionTheCommandLacks",
                   {"check", "--test", "3"},
                   "zunta-data: команда check не знает параметра \"--test\""},
        TUsageCase{
            "ResultsWithoutTest", {"results", "--class", "5А"}, "zunta-data: укажите --class и --test или --all"},
        TUsageCase{"ResultsAllAndClass",
                   {"results", "--all", "--class", "5А"},
                   "zunta-data: --all выбирает все классы и контрольные: --class и --test с ним не нужны"},
        TUsageCase{
            "TestZero", {"export", "--test", "0"}, "zunta-data: номер контрольной - число от 1 до 99, а не \"0\""},
        TUsageCase{
            "TestTooLarge", {"export", "--test=100"}, "zunta-data: номер контрольной - число от 1 до 99, а не \"100\""},
        TUsageCase{"TestNotANumber",
                   {"export", "--test", "7a"},
                   "zunta-data: номер контрольной - число от 1 до 99, а не \"7a\""},
        TUsageCase{"ValueMissing", {"export", "--test"}, "zunta-data: после \"--test\" не указано значение"},
        TUsageCase{"ImportWithoutFile", {"import", "--test", "3"}, "zunta-data: укажите файл GIFT"},
        TUsageCase{"ImportWithoutTest", {"import", "a.gift"}, "zunta-data: укажите --test"},
        TUsageCase{
            "ImportTwoFiles", {"import", "a.gift", "b.gift", "--test", "3"}, "zunta-data: лишний параметр \"b.gift\""},
        TUsageCase{"AnalysisWithoutClass", {"analysis", "--test", "3"}, "zunta-data: укажите --class и --test"}),
    [](const ::testing::TestParamInfo<TUsageCase>& testCase) { return std::string(testCase.param.name); });

TEST(DataTool, AMissingDataFolderIsWrongUsage) {
  const TRun run = RunTool({"--dir", "/no/such/folder", "check"});
  EXPECT_EQ(run.code, kExitUsage);
  // Here the whole error is compared: unlike the cases above, this one exits with the usage code
  // but adds no help line.
  EXPECT_EQ(run.err, "zunta-data: папка данных /no/such/folder не найдена\n");
}

TEST(DataTool, VersionNamesTheProgramsVersionAndItsLicence) {
  // The option must work both alone and after a command. In the second case results lacks the
  // options it needs, so the version has to be answered before they are checked.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--version"}, std::vector<std::string>{"results", "--version"}}) {
    const TRun run = RunTool(arguments);
    EXPECT_EQ(run.code, kExitOk);
    EXPECT_EQ(run.out, "zunta-data " ZUNTA_VERSION "\nzunta-data распространяется по лицензии MIT.\n");
    EXPECT_EQ(run.err, "");
  }
}

TEST(DataTool, HelpForTheProgramAndEachCommand) {
  const TRun program = RunTool({"--help"});
  EXPECT_EQ(program.code, kExitOk);
  EXPECT_EQ(program.err, "");
  // The two blanks before the name and the one after it match an entry of the command list, and
  // not the same word inside a sentence.
  for (const char* command : {"results", "export", "import", "check", "analysis"})
    EXPECT_NE(program.out.find(std::string("  ") + command + " "), std::string::npos) << command;
  // Help is asked for in its long and short forms and on either side of the command, and each row
  // looks for a phrase from that command's own text.
  const struct {
    std::vector<std::string> arguments;
    const char* says;
  } cases[] = {{{"results", "--help"}, "zunta-data results --class КЛАСС --test N [--with-absent] [-o ФАЙЛ]"},
               {{"export", "-h"}, "zunta-data export --test N [-o ФАЙЛ]"},
               {{"import", "--help"}, "zunta-data import ФАЙЛ --test N"},
               {{"check", "--help"}, "Код завершения: 0 - неполадок нет, 1 - что-то найдено"},
               {{"--help", "analysis"}, "точечно-бисериальный коэффициент корреляции"}};
  for (const auto& c : cases) {
    const TRun run = RunTool(c.arguments);
    EXPECT_EQ(run.code, kExitOk);
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
  }
}

// A file as another quiz system writes it: a category, names, HTML,
// feedback, typographic characters and constructs the items do not hold.
constexpr std::string_view kForeignGift =
    "$CATEGORY: $course$/География\n"
    "\n"
    "::Q1::[html]<p>Столица <b>Франции</b>?</p>{=Париж#Верно! ~Лион}\n"
    "\n"
    "::Q2:: Волга впадает в {~Чёрное =Каспийское ~Азовское} море.\n"
    "\n"
    "::Q3:: Столица Канады? {=%50%Оттава}\n"
    "\n"
    "::Q4:: Число «пи» — это {#=3.14 =3.1415}.\n"
    "\n"
    "::Q5:: Напишите эссе. {}\n"
    "\n"
    "::Q6:: Земля круглая.{TRUE#Да}\n";

// Every problem of the file in one run, each with its line, its question and
// its name, then the warnings of what is taken.
std::string ForeignGiftMessages(const std::string& file) {
  const std::string where = "zunta-data: " + file + ", строка ";
  // The order is fixed: first the three problems in file order (Q3, Q4, Q5), then the three
  // warnings (two for Q1, one for Q6). Q2 gives none.
  return where +
         "7, вопрос 3 \"Q3\": ответ с весом в процентах (\"%50%\"): в заданиях zunta набранный ответ либо "
         "верный, либо нет\n" +
         where + "9, вопрос 4 \"Q4\": несколько принимаемых чисел: в задании zunta с числом верное число одно\n" +
         where +
         "11, вопрос 5 \"Q5\": эссе (пустые скобки \"{}\"): ответа в свободной форме задания zunta не "
         "принимают\n" +
         where +
         "3, вопрос 1 \"Q1\": текст в формате HTML переведён в простой: разметка снята, проверьте, что он "
         "читается\n" +
         where +
         "3, вопрос 1 \"Q1\": отзыв (после \"#\" или \"####\") отброшен: задания zunta отзывов не показывают\n" +
         where +
         "13, вопрос 6 \"Q6\": отзыв (после \"#\" или \"####\") отброшен: задания zunta отзывов не показывают\n";
}

// Without the skipping option the import is all or nothing: three of the six questions could be
// taken, yet none is written and the exit code is a failure.
TEST(DataTool, ImportListsEveryProblemAndWithoutSkippingImportsNothing) {
  TempFolder temp;
  temp.Write("test.gift", kForeignGift);
  const TRun run = RunTool({"--dir", temp.Path().string(), "import", temp.PathOf("test.gift"), "--test", "4"});
  EXPECT_EQ(run.code, kExitFailed);
  EXPECT_EQ(run.err, ForeignGiftMessages(temp.PathOf("test.gift")) +
                         "zunta-data: ничего не импортировано: можно импортировать 3 из 6; с --skip-unsupported они "
                         "будут импортированы, а остальные пропущены\n");
  // The tally of reasons has an order of its own: the several accepted numbers of Q4 stand before
  // the weighted answer of Q3.
  EXPECT_EQ(run.out,
            "Нельзя импортировать по причинам:\n"
            "  несколько принимаемых чисел: 1\n"
            "  набираемые ответы с весами в процентах: 1\n"
            "  эссе: 1\n"
            "В контрольную 4 импортировано вопросов: 0 из 6, нельзя импортировать: 3, предупреждений: 3.\n");
  // The folder started empty, so the absence of both files shows that the refusal came before
  // anything was written to the bank.
  EXPECT_FALSE(temp.Has("Indexes.Dat"));
  EXPECT_FALSE(temp.Has("VOData.Dat"));
}

TEST(DataTool, ImportSkippingTakesWhatItCanAndCountsWhatItLeftOut) {
  TempFolder temp;
  temp.Write("test.gift", kForeignGift);
  const TRun run =
      RunTool({"--dir", temp.Path().string(), "import", "--skip-unsupported", temp.PathOf("test.gift"), "--test", "4"});
  EXPECT_EQ(run.code, kExitOk);
  // The messages are the same as without skipping; what changes is the exit code, the closing line
  // that offered the option, and the files.
  EXPECT_EQ(run.err, ForeignGiftMessages(temp.PathOf("test.gift")));
  EXPECT_EQ(run.out,
            "Пропущено по причинам:\n"
            "  несколько принимаемых чисел: 1\n"
            "  набираемые ответы с весами в процентах: 1\n"
            "  эссе: 1\n"
            "В контрольную 4 импортировано вопросов: 3 из 6, пропущено: 3, предупреждений: 3.\n");
  // Q1 is stored without its tags, its paragraph and its feedback. A right answer is marked by a
  // leading "+", and the choices are separated by CRLF in one block.
  const std::string q1 = TextBlock(Cp866("Столица Франции?")), a1 = TextBlock(Cp866("+Париж\r\nЛион"));
  // An answer in the middle of a sentence leaves a gap of five underscores in the question, and
  // the text after it is kept.
  const std::string q2 = TextBlock(Cp866("Волга впадает в _____ море."));
  const std::string a2 = TextBlock(Cp866("Чёрное\r\n+Каспийское\r\nАзовское"));
  // A true-or-false question is stored as an ordinary choice of two, with the right one marked.
  const std::string q3 = TextBlock(Cp866("Земля круглая.")), a3 = TextBlock(Cp866("+Верно\r\nНеверно"));
  EXPECT_EQ(temp.Read("VOData.Dat"), q1 + a1 + q2 + a2 + q3 + a3);
  std::uint32_t at = 0;
  const auto next = [&](const std::string& block) {
    // Gives back the block's offset and moves on past it. The first question is 16 characters, one
    // byte each in CP866, plus 2, so q1At is 0 and a1At is 18.
    return std::exchange(at, at + static_cast<std::uint32_t>(block.size()));
  };
  // The calls must follow the order in which the blocks were joined above. Initialisers in one
  // declaration run from left to right; written as arguments of one function call, their order
  // would not be fixed.
  const std::uint32_t q1At = next(q1), a1At = next(a1), q2At = next(q2), a2At = next(a2), q3At = next(q3),
                      a3At = next(a3);
  EXPECT_EQ(temp.Read("Indexes.Dat"),
            IndexRecord(4, 1, 1, q1At, a1At) + IndexRecord(4, 1, 1, q2At, a2At) + IndexRecord(4, 1, 1, q3At, a3At));
}

TEST(DataTool, ImportThenExportToAFile) {
  TempFolder temp;
  // The points stand in a GIFT comment line, so the import must read that comment and the export
  // must write it back.
  temp.Write("test.gift", "// points: 2\nQ {=a}\n");
  const TRun imported = RunTool({"import", temp.PathOf("test.gift"), "--test", "4", "--dir", temp.Path().string()});
  EXPECT_EQ(imported.code, kExitOk);
  EXPECT_EQ(imported.out, "В контрольную 4 импортировано вопросов: 1 из 1, пропущено: 0, предупреждений: 0.\n");
  const TRun exported =
      RunTool({"--dir", temp.Path().string(), "export", "--test", "4", "-o", temp.PathOf("out.gift")});
  EXPECT_EQ(exported.code, kExitOk);
  // With -o the table or text goes to the file alone, so nothing may reach the captured output.
  EXPECT_EQ(exported.written, "");
  EXPECT_EQ(temp.Read("out.gift"), "// Контрольная 4\n\n// points: 2\nQ {=a}\n\n");
  // A test without questions is a failure and not an empty file, so a mistyped test number does
  // not pass unnoticed.
  const TRun empty = RunTool({"--dir", temp.Path().string(), "export", "--test", "5"});
  EXPECT_EQ(empty.code, kExitFailed);
  EXPECT_EQ(empty.err, "zunta-data: в контрольной 5 нет вопросов\n");
}

TEST(DataTool, ImportWaitsForNoOtherTeacherToHoldTheBank) {
  TempFolder temp;
  temp.Write("test.gift", "Q {=a}\n");
  // Declared outside the inner block, so the folder outlives the hold on the bank that was taken
  // through it.
  platform::TDiskFolder editor(temp.Path());
  {
    // Another teacher's editor has the bank.
    const bank::TBankEditing other = bank::TBankEditing::Take(editor);
    // Without this check a failed take would let the import through, and the expectations below
    // would fail for a misleading reason.
    ASSERT_TRUE(other.Held());
    const TRun refused = RunTool({"--dir", temp.Path().string(), "import", temp.PathOf("test.gift"), "--test", "2"});
    EXPECT_EQ(refused.code, kExitFailed);
    // rfind from position 0 tests for a prefix. The name of the computer follows and varies, so
    // the rest of the message is looked for separately.
    EXPECT_EQ(refused.err.rfind("zunta-data: вопросы сейчас изменяет другой учитель (компьютер ", 0), 0u)
        << refused.err;
    EXPECT_NE(refused.err.find("; ничего не импортировано, попробуйте позже\n"), std::string::npos);
    EXPECT_FALSE(temp.Has("Indexes.Dat"));
  }
  // The hold ended with the block above, so the same command now succeeds. This shows that the
  // refusal came from the hold and that it left nothing behind to block later imports.
  EXPECT_EQ(RunTool({"--dir", temp.Path().string(), "import", temp.PathOf("test.gift"), "--test", "2"}).code, kExitOk);
  EXPECT_TRUE(temp.Has("Indexes.Dat"));
}

TEST(DataTool, ResultsSayWhenSessionsWaitInJournalsOfStoppedPrograms) {
  TempFolder temp;
  // The journal is the only file here and there is no Statist.prn, so the warning cannot depend on
  // a log being present.
  temp.Write(".Statist.pc1.77.jnl", StartRecord("A", "5", 1, LogStamp(1, 9, 2024, 8, 30, 0)) + RightRecord());
  const TRun run = RunTool({"--dir", temp.Path().string(), "results", "--all"});
  // Waiting sessions are a warning on standard error and not a failure, so the exit code stays 0.
  EXPECT_EQ(run.code, kExitOk);
  EXPECT_NE(run.err.find("журналы сеансов, которых ещё нет в Statist.prn"), std::string::npos) << run.err;
}

TEST(DataTool, AFileThatCannotBeReadOrWrittenIsAFailure) {
  TempFolder temp;
  const TRun missing = RunTool({"--dir", temp.Path().string(), "import", temp.PathOf("none.gift"), "--test", "1"});
  EXPECT_EQ(missing.code, kExitFailed);
  // The text after the colon is the reason for the failure, which can differ between systems, so
  // only the part before it is compared.
  EXPECT_EQ(missing.err.rfind("zunta-data: не удалось прочитать файл " + temp.PathOf("none.gift") + ": ", 0), 0u);
  const TRun unwritable =
      RunTool({"--dir", temp.Path().string(), "results", "--all", "-o", temp.PathOf("no/such/dir/out.csv")});
  EXPECT_EQ(unwritable.code, kExitFailed);
  // Both lines are expected: an empty log is reported first, and the table is still written, which
  // then fails on the missing folder.
  EXPECT_EQ(unwritable.err.rfind("zunta-data: сеансов не найдено\nzunta-data: не удалось записать файл ", 0), 0u);
}

// A log of many sessions is written as it is read, to standard output and
// to a file alike: the header takes its answer columns from the last, widest
// session and every row before it is filled out to them.
TEST(DataTool, ResultsOfALongLogAreWrittenWhole) {
  TempFolder temp;
  const std::string start = LogStamp(1, 9, 2024, 8, 30, 0), end = LogStamp(1, 9, 2024, 8, 45, 10);
  constexpr int kSessions = 25000;  // a log of more than one piece, a table of many writes
  std::string log, rows;
  // Each session has one right and one wrong answer. The wrong one holds a semicolon, the
  // separator of the table, so it must come out in quotes. The semicolon before the line end
  // leaves the third answer column empty, which only the last session fills.
  for (int i = 0; i < kSessions; ++i) {
    const std::string pupil = "P" + std::to_string(i);
    log += StartRecord(pupil, "5", 1, start) + RightRecord() + WrongRecord("x;y") + MarkRecord("4", end);
    rows += pupil + ";5;1;2024-09-01 08:30:00;2024-09-01 08:45:10;4;;;;завершён;1;1;+;\"x;y\";\r\n";
  }
  // The widest session comes last on purpose: a header made from the sessions read so far would
  // have two answer columns instead of three. Being broken off, it has an end time but no mark.
  log += StartRecord("Last", "5", 1, start) + RightRecord() + RightRecord() + RightRecord() + AbortRecord(end);
  rows += "Last;5;1;2024-09-01 08:30:00;2024-09-01 08:45:10;;;;;прерван учеником;3;0;+;+;+\r\n";
  // Guards the test itself: if the records became shorter and the log fell to a mebibyte or less,
  // the test would no longer cover a long log.
  ASSERT_GT(log.size(), std::size_t{1} << 20);
  temp.Write("Statist.prn", log);
  // The file starts with the UTF-8 byte order mark, and its lines end in CRLF.
  const std::string expected =
      "\xEF\xBB\xBFУченик;Класс;Контрольная;Начало;Конец;Отметка;Баллы;Из возможных;Доля, "
      "%;Состояние;Верных;Неверных;Ответ 1;Ответ 2;Ответ "
      "3\r\n" +
      rows;
  const TRun out = RunTool({"--dir", temp.Path().string(), "results", "--all"});
  EXPECT_EQ(out.code, kExitOk) << out.err;
  EXPECT_EQ(out.written, expected);
  const TRun file = RunTool({"--dir", temp.Path().string(), "results", "--all", "-o", temp.PathOf("all.csv")});
  EXPECT_EQ(file.code, kExitOk) << file.err;
  EXPECT_EQ(temp.Read("all.csv"), expected);
}

// Neither in the data folder nor in any other: `-o other/Indexes.Dat` would
// replace another school's index.
TEST(DataTool, NeverWritesItsOutputOverAFileNamedAsZuntasFilesInAnyFolder) {
  TempFolder temp;
  const std::string log = StartRecord("A", "5", 1, LogStamp(1, 9, 2024, 8, 30, 0)) + RightRecord();
  temp.Write("Statist.prn", log);
  std::filesystem::create_directory(temp / "other");
  // A recognisable content that is no real index. Comparing it afterwards shows whether the file
  // was overwritten.
  temp.Write("other/Indexes.Dat", std::string(19, '\x01'));
  // The names cover a change of letter case, names with numbers in them, hidden files, and files
  // that do not exist yet such as Clas5.dat. The refusal therefore goes by the name and not by
  // what is on the disk.
  for (const char* name :
       {"Statist.prn", "STATIST.PRN", "Indexes.Dat", "Clas5.dat", "other/Indexes.Dat", "other/indexes.dat",
        "other/Test005.jsn", "other/Statist.jsl", "other/.Statist.pc1.77.jnl", "other/.Statist.pc1.77.side",
        "other/.zunta.lock", "other/.zunta.bank-owner", "other/Teacher.pwd"}) {
    const TRun run = RunTool({"--dir", temp.Path().string(), "results", "--all", "-o", temp.PathOf(name)});
    EXPECT_EQ(run.code, kExitFailed) << name;
    EXPECT_NE(run.err.find(temp.PathOf(name) + " - так называются файлы данных zunta; выберите для вывода другое имя"),
              std::string::npos)
        << name << ": " << run.err;
  }
  EXPECT_EQ(temp.Read("Statist.prn"), log);
  EXPECT_EQ(temp.Read("other/Indexes.Dat"), std::string(19, '\x01'));
  EXPECT_FALSE(temp.Has("Indexes.Dat"));
  // No other entry may appear in the folder, so a refused run must not leave a partly written or
  // temporary file there either.
  for (const auto& entry : std::filesystem::directory_iterator(temp / "other"))
    EXPECT_EQ(entry.path().filename(), "Indexes.Dat");
  // Another name, in the folder or elsewhere, is fine.
  for (const char* name : {"results.csv", "other/Indexes.csv"}) {
    EXPECT_EQ(RunTool({"--dir", temp.Path().string(), "results", "--all", "-o", temp.PathOf(name)}).code, kExitOk);
    EXPECT_TRUE(temp.Has(name)) << name;
  }
}

// Another account than the owner of a folder others may write to (a
// pupil's, on a lab's folder) imports nothing, and says why before it takes
// the bank: it may not make the bank's files, nor write the teacher's.
TEST(DataTool, AnImportByAnotherAccountOnASharedFolderIsRefusedBeforeAnythingIsWritten) {
  // The import has to run under an account that does not own the folder, and only root can switch
  // to one.
  if (::geteuid() != 0) GTEST_SKIP() << "Skipped: only root can run the import as another account";
  const struct {
    // The two cases fail at different points: without the bank the account may not create
    // VOData.Dat, with it the account may not change the teacher's.
    bool BankThere;
    const char* Why;
  } cases[] = {
      {false, "VOData.Dat: в общей папке этот файл создаёт только её владелец (учитель)"},
      {true, "VOData.Dat: менять этот файл может только его владелец (учитель), а не эта учётная запись"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    TempFolder temp;
    if (c.BankThere) {
      temp.Write("Indexes.Dat", IndexRecord(1, 0, 0, 0, 0));
      temp.Write("VOData.Dat", TextBlock("Hello"));
    }
    temp.Write("test.gift", "Question {=answer}\n");
    // The other account must be able to read the GIFT file, or the import would fail on that and
    // not on the bank.
    ASSERT_EQ(::chmod(temp.PathOf("test.gift").c_str(), 0644), 0);
    // Set-group-id, sticky and write access for everyone: the system would let this account create
    // files here, so the refusal has to come from the program's own rule for shared folders.
    ASSERT_EQ(::chmod(temp.Path().c_str(), 03777), 0);
    // The function returns a single string, so the exit code and the error text are joined and
    // compared together below.
    const TAccountRun run = RunAs(Nobody(), [&] {
      const TRun imported = RunTool({"--dir", temp.Path().string(), "import", temp.PathOf("test.gift"), "--test", "1"});
      return std::to_string(imported.code) + " " + imported.err;
    });
    ::chmod(temp.Path().c_str(), 0700);
    EXPECT_EQ(run.Output, "1 zunta-data: " + std::string(c.Why) + "; ничего не импортировано\n");
    EXPECT_EQ(temp.Has("VOData.Dat"), c.BankThere);
    EXPECT_EQ(temp.Has("Indexes.Dat"), c.BankThere);
    // This file marks who holds the bank, so its absence shows that the refusal came before the
    // bank was taken.
    EXPECT_FALSE(temp.Has(".zunta.bank-owner"));
    // The file is read only in the case that made it; in the other both sides are empty strings.
    EXPECT_EQ(c.BankThere ? temp.Read("VOData.Dat") : "", c.BankThere ? TextBlock("Hello") : "");
  }
}

// A listing of a damaged log is never taken for whole: it says so and fails,
// with every sound session listed.
TEST(DataTool, ResultsOfADamagedLogSaySoAndFail) {
  TempFolder temp;
  const std::string stamp = LogStamp(1, 9, 2024, 8, 30, 0);
  // Session A ends with mark "0", which the table shows as finished without a mark. Session B is
  // followed by just the first three bytes of a record, so the log breaks off inside it.
  temp.Write("Statist.prn", StartRecord("A", "5", 1, stamp) + MarkRecord("0", stamp) + StartRecord("B", "5", 1, stamp) +
                                WrongRecord("xyz").substr(0, 3));
  const TRun run = RunTool({"--dir", temp.Path().string(), "results", "--class", "5", "--test", "1"});
  EXPECT_EQ(run.code, kExitFailed);
  EXPECT_NE(run.err.find("журнал сеансов Statist.prn повреждён"), std::string::npos);
  // The table is written despite the failure, and B stays in it, shown as damaged and without an
  // end time. No session has a complete answer, so there are no answer columns, and 0 points of 0
  // gives an empty share.
  EXPECT_EQ(run.written,
            "\xEF\xBB\xBF"
            "Ученик;Класс;Контрольная;Начало;Конец;Отметка;Баллы;Из возможных;Доля, %;Состояние;Верных;Неверных\r\n"
            "A;5;1;2024-09-01 08:30:00;2024-09-01 08:30:00;;0;0;;завершён без отметки;0;0\r\n"
            "B;5;1;2024-09-01 08:30:00;;;0;0;;повреждён;0;0\r\n");
}

// The real program, with its output going to files.
TRun RunProgram(const TempFolder& temp, const std::vector<std::string>& arguments, const char* locale) {
  const std::string program = ZUNTA_BINARY_DIR "/zunta-data";
  const std::string outPath = temp.PathOf("stdout.txt"), errPath = temp.PathOf("stderr.txt");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The files are opened in the child, in place of its standard output and error. Truncating them
  // lets a test run the program more than once in the same folder.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> all = {program};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The loop goes by reference because argv keeps pointers into the strings of all; with copies
  // they would dangle. For the same reason all must not change before the program is started.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string lcAll = std::string("LC_ALL=") + locale;
  // The child gets LC_ALL and nothing else, so the locale and settings of whoever runs the tests
  // cannot change its messages.
  std::vector<char*> env = {lcAll.data(), nullptr};
  TRun run;
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), env.data()) != 0) {
    ADD_FAILURE() << "cannot start " << program;
    return run;
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(child, &status, 0);
  // A program killed by a signal has no exit code, so -1 is returned, which no expected code
  // matches.
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Read after waitpid, when the child has ended and its output is complete.
  run.out = temp.Read("stdout.txt");
  run.err = temp.Read("stderr.txt");
  return run;
}

TEST(DataToolProgram, WritesUtf8MessagesToStandardErrorAndExitsWithTheCode) {
  TempFolder temp;
  const TRun usage = RunProgram(temp, {"frob"}, "C.UTF-8");
  EXPECT_EQ(usage.code, 2);
  EXPECT_EQ(usage.out, "");
  EXPECT_EQ(usage.err, "zunta-data: неизвестная команда \"frob\"\nСправка: zunta-data --help\n");
  // An empty pupils' file with no Class.dat beside it is enough for one finding, and check then
  // exits with 1. Its findings go to standard output, as they are the result asked for and not an
  // error.
  temp.Write("Clas3.dat", "");
  const TRun check = RunProgram(temp, {"--dir", temp.Path().string(), "check"}, "C.UTF-8");
  EXPECT_EQ(check.code, 1);
  EXPECT_EQ(check.out, "Clas3.dat: файл учеников, которому нет класса в Class.dat\nНайдено неполадок: 1.\n");
  EXPECT_EQ(check.err, "");
}

TEST(DataTool, WritesCp866BytesToACp866Terminal) {
  std::FILE* outFile = std::tmpfile();
  std::FILE* errFile = std::tmpfile();
  ASSERT_TRUE(outFile && errFile);
  {
    platform::TTerminalConsole out(outFile, true), err(errFile, true);
    // The function that takes the written bytes drops them and reports success: the two commands
    // below are judged by their console text alone.
    TDataToolIo io{out, err, [](std::string_view) { return true; }, true};
    TempFolder temp;
    EXPECT_EQ(RunDataTool({"--dir", temp.Path().string(), "check"}, io), kExitOk);
    EXPECT_EQ(RunDataTool({"frob"}, io), kExitUsage);
  }
  // Reads a file from its start and closes it, so it can be called once for each file. It runs
  // after the block above, when the consoles that use the files are gone.
  const auto contents = [](std::FILE* file) {
    std::rewind(file);
    std::string bytes;
    // The character is kept as an int: in a char, the byte 0xFF could not be told from the end of
    // the file.
    for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<char>(c));
    std::fclose(file);
    return bytes;
  };
  EXPECT_EQ(contents(outFile), std::string("Неполадок не найдено."_cp) + "\n");
  EXPECT_EQ(contents(errFile), std::string("zunta-data: неизвестная команда \"frob\""_cp) + "\n" +
                                   std::string("Справка: zunta-data --help"_cp) + "\n");
}

TEST(DataTool, AClassNameInACp866TerminalIsTakenAsItsBytes) {
  TempFolder temp;
  const std::string stamp = LogStamp(1, 9, 2024, 8, 30, 0);
  // The log holds names as CP866 bytes, and the class given below is in the same bytes, so the two
  // must match without being converted as if they were UTF-8.
  temp.Write("Statist.prn", StartRecord("A"_cp, "5А"_cp, 1, stamp) + RightRecord() + MarkRecord("5", stamp));
  platform::TCapturedConsole out, err;
  std::string written;
  TDataToolIo io{out, err,
                 [&](std::string_view bytes) {
                   // The table may arrive in several pieces, so they are gathered before the
                   // search.
                   written.append(bytes);
                   return true;
                 },
                 true};
  EXPECT_EQ(RunDataTool({"--dir", temp.Path().string(), "results", "--class", std::string("5А"_cp), "--test", "1"}, io),
            kExitOk);
  // The row is looked for in UTF-8: the terminal's encoding applies to the arguments and messages,
  // while the table keeps its own.
  EXPECT_NE(written.find("A;5А;1;"), std::string::npos) << written;
}

}  // namespace
}  // namespace datatool
