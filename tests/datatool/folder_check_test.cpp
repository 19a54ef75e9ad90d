// The check of a data folder, on folders built from the record layouts.
#include "datatool/folder_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datatool/data_tool.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"
#include "support/test_accounts.h"
#include "tool_runs.h"

namespace datatool {
namespace {

using namespace testing_support;
using testing_support::TempFolder;

// A sound folder: one item of each kind, a class with its pupils, a whole session.
void WriteSoundFolder(const TempFolder& temp) {
  // The ranges exclude their end. A text block takes two bytes more than its text and an answer
  // string one more, so "Hello" fills 0 to 7 and the next block starts at 7. The blocks leave no
  // gap, so there are no unused bytes to report.
  const std::string message = TextBlock("Hello");                    // 0..7
  const std::string choice = TextBlock("Q") + TextBlock("+a\r\nb");  // 7..10, 10..17
  const std::string fixed = TextBlock("F") + AnswerString("x");      // 17..20, 20..22
  temp.Write("VOData.Dat", message + choice + fixed);
  // The last two arguments are the positions of the text and of the answers, taken from the ranges
  // above. Kind 0 carries no points and is still sound; 99 is the highest number of points the
  // check accepts.
  temp.Write("Indexes.Dat", IndexRecord(1, 0, 0, 0, 0) + IndexRecord(1, 1, 3, 7, 10) + IndexRecord(1, 2, 99, 17, 20));
  temp.Write("Class.dat", ClassRecord("5A", 1));
  temp.Write("Clas1.dat", PupilRecord("Ivanov"));
  // The mark record closes the session; without it the check would report the session as
  // unfinished.
  temp.Write("Statist.prn", StartRecord("Ivanov", "5A", 1, LogStamp(1, 2, 2024, 8, 0, 0)) + RightRecord() +
                                RightRecord() + MarkRecord("5", LogStamp(1, 2, 2024, 8, 5, 0)));
}

TEST(FolderCheck, ASoundFolderIsClean) {
  TempFolder temp;
  WriteSoundFolder(temp);
  EXPECT_EQ(Findings(temp), std::vector<std::string>{});
}

// Missing files are no fault in themselves, so a folder without any has nothing to report.
TEST(FolderCheck, AnEmptyFolderIsClean) {
  TempFolder temp;
  EXPECT_EQ(Findings(temp), std::vector<std::string>{});
}

// A folder this account may not list, or may list but not enter, is said to
// be unreadable: its files are not taken for unreadable files that are there.
TEST(FolderCheck, AFolderThatCannotBeReadIsReportedAsSuch) {
  // Root reads every folder: the check runs as nobody then, under the others' bits.
  const bool root = ::geteuid() == 0;
  // Mode 0 allows neither listing nor entering. Mode 4 is read without execute: the names can be
  // listed, but no file behind them can be reached.
  for (const mode_t mode : {mode_t{0}, mode_t{4}}) {
    SCOPED_TRACE(mode);
    TempFolder temp;
    WriteSoundFolder(temp);
    // The mode goes where the checking account will meet it. Under root it fills the others' bits,
    // giving 0700 or 0704, and the owner keeps access; otherwise it moves to the owner's bits,
    // giving 0000 or 0400.
    ASSERT_EQ(::chmod(temp.Path().c_str(), root ? 0700 | mode : mode << 6), 0);
    std::vector<std::string> findings;
    if (root) {
      // The findings come back from the other account as one text, a line for each, and are split
      // again below.
      const TAccountRun run = RunAs(Nobody(), [&] {
        std::string lines;
        for (const std::string& finding : Findings(temp)) lines += finding + "\n";
        return lines;
      });
      ASSERT_EQ(run.ExitCode, 0);
      // Each pass takes the text up to the next line feed and goes on behind it; the loop ends
      // when none is left, which fits because each finding was closed with one.
      for (std::size_t at = 0, end; (end = run.Output.find('\n', at)) != std::string::npos; at = end + 1)
        findings.push_back(run.Output.substr(at, end - at));
    } else {
      findings = Findings(temp);
    }
    ::chmod(temp.Path().c_str(), 0700);
    // Exactly one finding may appear, although the folder is full of files that this account
    // cannot open.
    EXPECT_EQ(findings, std::vector<std::string>{"папку данных " + temp.Path().string() +
                                                 " нельзя прочитать (Permission denied): файлы не проверены"});
  }
}

TEST(FolderCheck, ReportsEachFaultInPlainWords) {
  TempFolder temp;
  // VOData.Dat: "Hello" (0..7), a block nothing points at (7..12), one last byte (12).
  temp.Write("VOData.Dat", TextBlock("Hello") + TextBlock("old") + "\x05");
  // Record 3 earns two findings, one for its points and one for its position. Record 5 points its
  // text at byte 12, where one byte is left and a length needs two. Its answer at 0 reads the 5 of
  // "Hello" as its own length and fits in the file, so it brings no finding.
  temp.Write("Indexes.Dat", IndexRecord(1, 0, 0, 0, 0) +          // sound
                                IndexRecord(1, 5, 1, 0, 0) +      // unknown kind
                                IndexRecord(1, 1, 0, 0, 1000) +   // no points, answers outside the file
                                IndexRecord(150, 0, 0, 0, 0) +    // a test no list shows
                                IndexRecord(2, 2, 3, 12, 0) +     // a text cut by the end of the file, answer at 0
                                std::string("\x01\x02\x03", 3));  // a cut-off record
  // Class 6B has number 2 but no Clas2.dat, and below Clas9.dat has no class, so the link between
  // the two is checked in both directions.
  temp.Write("Class.dat", ClassRecord("5A", 1) + ClassRecord("6B", 2));
  temp.Write("Clas1.dat", PupilRecord("Ivanov"));
  temp.Write("Clas9.dat", PupilRecord("Petrov"));
  const std::string stamp = LogStamp(3, 4, 2024, 10, 20, 30);
  // Breaks off before a mark and is followed by a whole session, which must still be read and
  // bring no finding.
  const std::string interrupted = StartRecord("Ivanov", "5A", 1, stamp) + RightRecord();
  const std::string whole = StartRecord("Ivanov", "5A", 1, stamp) + RightRecord() + MarkRecord("5", stamp);
  // The stray record is 6 bytes long, a length byte and five characters. The range in its finding
  // ends at start plus 6, one past its last byte.
  temp.Write("Statist.prn", interrupted + whole + Counted("\x03junk"));
  temp.Write(".Class.dat.12345.tmp", "half");
  // The same name pattern around a file that is not part of the data; no finding may mention it.
  temp.Write(".notes.txt.12345.tmp", "not ours");
  temp.Write("VOData.$$$", "packing");
  temp.Write("Teacher.pwd", "not a hash");

  // The whole list is compared, so the order counts as well as the wording. Question numbers run
  // within a test, which is why record 5 of the index is question 1 of test 2. The unused share is
  // the "old" block: 5 of 13 bytes, or 38.5 percent.
  EXPECT_EQ(Findings(temp),
            (std::vector<std::string>{
                "Indexes.Dat: в конце 3 лишних байт (неполная запись)",
                "Indexes.Dat, запись 2 (контрольная 1, вопрос 2): неизвестный вид вопроса 5",
                "Indexes.Dat, запись 3 (контрольная 1, вопрос 3): баллы 0 вне пределов 1..99",
                "Indexes.Dat, запись 3 (контрольная 1, вопрос 3): варианты ответа: позиция 1000 за пределами "
                "VOData.Dat (размер файла 13)",
                "Indexes.Dat, запись 4 (контрольная 150, вопрос 1): номер контрольной вне 1..99: вопрос не виден "
                "ни в одном списке",
                "Indexes.Dat, запись 5 (контрольная 2, вопрос 1): текст: блок обрывается концом файла VOData.Dat",
                "VOData.Dat: 5 байт из 13 (38,5%) не заняты ни одним вопросом: пора упаковать вопросы "
                "(\"Упаковка вопросов\" в режиме учителя)",
                "VOData.$$$: остался от прерванной упаковки вопросов; zunta разберёт его при запуске",
                "класс \"6B\" (номер 2): нет файла учеников Clas2.dat",
                "Clas9.dat: файл учеников, которому нет класса в Class.dat",
                "Statist.prn: сеанс \"Ivanov (5A)\", контрольная 1, начат 2024-04-03 10:20:30, не завершён: нет "
                "записи об окончании",
                "Statist.prn: байты с " + std::to_string(interrupted.size() + whole.size()) + " по " +
                    std::to_string(interrupted.size() + whole.size() + 6) +
                    " не начинают ни одного сеанса; они пропущены, дальше журнал читается",
                ".Class.dat.12345.tmp: временный файл, оставленный прерванной записью Class.dat; zunta удалит его "
                "при запуске",
                "Teacher.pwd: запись пароля повреждена; режим учителя не откроется, пока её не удалят",
            }));
}

TEST(FolderCheck, ALogCutInsideARecord) {
  TempFolder temp;
  const std::string stamp = LogStamp(3, 4, 2024, 10, 20, 30);
  const std::string whole = StartRecord("A", "5A", 1, stamp) + MarkRecord("4", stamp);
  const std::string cut = StartRecord("B", "5A", 1, stamp) + WrongRecord("long answer");
  temp.Write("Class.dat", ClassRecord("5A", 1));
  // An empty pupil file is enough for class 1; without it the check would add a finding about a
  // missing Clas1.dat.
  temp.Write("Clas1.dat", "");
  // The last record announces 12 bytes, the kind and 11 characters, but only 9 are left. The
  // finding gives the byte where the session starts, not the one where the cut lies, and the
  // session is not reported a second time as unfinished.
  temp.Write("Statist.prn", whole + cut.substr(0, cut.size() - 3));
  EXPECT_EQ(Findings(temp), (std::vector<std::string>{"Statist.prn: журнал обрывается внутри записи; сеанс, "
                                                      "начатый с байта " +
                                                      std::to_string(whole.size()) + ", прочитан не полностью"}));
}

TEST(FolderCheck, TextsLongerThanTheirFormAllows) {
  TempFolder temp;
  // A text block whose length says 1025 and an answer string whose length says 75, both whole.
  const std::string longText = Word(1025) + std::string(1025, 'x');
  // 75 is one over the limit for an answer, as 1025 is one over the limit for a text. The letters
  // are not complemented, because only the lengths matter here.
  const std::string longAnswer = static_cast<char>(75) + std::string(75, 'y');
  temp.Write("VOData.Dat", longText + longAnswer);
  // The answer string follows the text block directly, so its position is that block's full size,
  // 1027 with the two length bytes.
  temp.Write("Indexes.Dat", IndexRecord(1, 2, 1, 0, static_cast<std::uint32_t>(longText.size())));
  EXPECT_EQ(Findings(temp),
            (std::vector<std::string>{"Indexes.Dat, запись 1 (контрольная 1, вопрос 1): текст: длина 1025 больше "
                                      "допустимой (1024)",
                                      "Indexes.Dat, запись 1 (контрольная 1, вопрос 1): ответ: длина 75 больше "
                                      "допустимой (74)"}));
}

TEST(FolderCheck, AJournalOfAStoppedProgramIsReportedAndOneUnderWayIsNot) {
  TempFolder temp;
  WriteSoundFolder(temp);
  // The session has no mark, yet it is reported as a waiting journal and not as an unfinished
  // session in Statist.prn.
  const std::string journal = StartRecord("Ivanov", "5A", 1, LogStamp(1, 2, 2024, 9, 0, 0)) + RightRecord();
  temp.Write(".Statist.pc7.4242.jnl", journal);
  // No lock file: no program holds a lock, and the check makes none.
  EXPECT_EQ(Findings(temp), (std::vector<std::string>{".Statist.pc7.4242.jnl: журнал сеанса, который ещё не попал "
                                                      "в Statist.prn (программа остановилась или журнал был занят); "
                                                      "его допишет следующий запуск zunta"}));
  // A check only reads, so looking for locks must not leave a lock file behind.
  EXPECT_FALSE(temp.Has(".zunta.lock"));

  // Another program's session under way holds its journal's lock.
  platform::TDiskFolder running(temp.Path());
  // A second folder object on the same path plays the other program. kTry asks for the lock
  // without waiting, and the result is kept in `held` while the check runs again.
  const auto held = running.Lock(".Statist.pc7.4242.jnl", platform::TLockKind::kExclusive, platform::TLockWait::kTry);
  ASSERT_TRUE(held);
  EXPECT_EQ(Findings(temp), std::vector<std::string>{});
  // The journal of a running session must come through the check byte for byte.
  EXPECT_EQ(temp.Read(".Statist.pc7.4242.jnl"), journal);
}

// What is left of journals besides those whose session waits: each is said
// once, and the check changes none of them.
TEST(FolderCheck, JournalsTakenInRejectedOrNoSessionAreToldApart) {
  TempFolder temp;
  WriteSoundFolder(temp);
  // Used twice: as the contents of the journal already taken in, whose session therefore really
  // stands in Statist.prn, and at the end to show that the log has not changed.
  const std::string log = temp.Read("Statist.prn");
  // Taken in already (its note says where), but the file could not be removed.
  temp.Write(".Statist.pc1.1.a.jnl", log);
  temp.Write(".Statist.pc1.1.a.logged", LoggedNote(0, temp / "Statist.prn"));
  // Ten bytes under a journal's name.
  temp.Write(".Statist.pc2.2.b.jnl", "0123456789");
  // Moved aside by an earlier start.
  temp.Write(".Statist.pc3.3.c.rejected", "garbage");
  // One finding for each journal; the note beside the first one gets none of its own.
  const std::vector<std::string> expected = {
      ".Statist.pc1.1.a.jnl: сеанс из этого журнала уже в Statist.prn, а сам файл удалить не удалось (он другой "
      "учётной записи); второй раз сеанс не попадёт, файл может удалить его владелец",
      ".Statist.pc2.2.b.jnl: это не журнал сеанса; в Statist.prn он не попадёт, zunta отложит его при запуске",
      ".Statist.pc3.3.c.rejected: отложенный файл под именем журнала сеанса, в котором нет сеанса; в Statist.prn он "
      "не попал и не попадёт, его можно удалить",
  };
  EXPECT_EQ(Findings(temp), expected);
  EXPECT_EQ(temp.Read("Statist.prn"), log);
  EXPECT_EQ(temp.Read(".Statist.pc2.2.b.jnl"), "0123456789");
}

// A lock file that cannot be used is reported: zunta writes nothing there
// until it is mended. A missing one is no fault: the first zunta makes it.
TEST(FolderCheck, ALockFileThatCannotBeUsedIsReported) {
  TempFolder temp;
  WriteSoundFolder(temp);
  // A folder under the lock file's name can be neither opened for locking nor replaced by an
  // ordinary lock file while it stands there.
  std::filesystem::create_directory(temp / ".zunta.lock");
  EXPECT_EQ(Findings(temp),
            (std::vector<std::string>{".zunta.lock: На месте файла блокировок .zunta.lock в папке данных стоит папка, "
                                      "ссылка или устройство; zunta не изменяет данные в этой папке, пока это не "
                                      "исправлено, а результаты учеников ждут на их компьютерах"}));
  std::filesystem::remove(temp / ".zunta.lock");
  // An empty file will do, since the lock file is not expected to hold anything.
  temp.Write(".zunta.lock", "");
  EXPECT_EQ(Findings(temp), std::vector<std::string>{});
}

TEST(FolderCheck, AFolderInTheFilesPlace) {
  const struct {
    const char* name;
    const char* finding;
  } cases[] = {
      {"Indexes.Dat", "Indexes.Dat: на месте файла папка, ссылка или устройство"},
      {"VOData.Dat", "VOData.Dat: на месте файла папка, ссылка или устройство"},
      {"Class.dat", "Class.dat: на месте файла папка, ссылка или устройство"},
      {"Clas1.dat", "Clas1.dat: на месте файла папка, ссылка или устройство"},
      {"Statist.prn", "Statist.prn: на месте файла папка, ссылка или устройство"},
      {"Teacher.pwd", "Teacher.pwd: на месте записи пароля папка, ссылка или устройство; режим учителя не откроется"},
  };
  // Each round starts from a new sound folder and spoils one name, so the single finding belongs
  // to that name. Follow-up findings are ruled out too: with VOData.Dat replaced, the index
  // positions must not be reported as lying outside the file, and with Class.dat replaced,
  // Clas1.dat must not be reported as having no class.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    WriteSoundFolder(temp);
    // The sound folder has no Teacher.pwd; remove then just returns false and the folder is
    // created all the same.
    std::filesystem::remove(temp / c.name);
    std::filesystem::create_directory(temp / c.name);
    EXPECT_EQ(Findings(temp), std::vector<std::string>{c.finding});
  }
}

TEST(FolderCheck, TheCommandExitsOneWhenSomethingIsFoundAndZeroWhenClean) {
  TempFolder temp;
  WriteSoundFolder(temp);
  platform::TCapturedConsole out, err;
  TDataToolIo io{out, err, [](std::string_view) { return true; }};
  // The option stands behind the command here and in front of it in the second run; both orders
  // have to work.
  EXPECT_EQ(RunDataTool({"check", "--dir", temp.Path().string()}, io), kExitOk);
  EXPECT_EQ(cp866::ToUtf8(out.Text()), "Неполадок не найдено.\n");

  temp.Write("Clas7.dat", "");
  // A fresh console for the second run, so that its text can be compared whole without the first
  // run's line in front.
  platform::TCapturedConsole out2;
  TDataToolIo io2{out2, err, [](std::string_view) { return true; }};
  EXPECT_EQ(RunDataTool({"--dir", temp.Path().string(), "check"}, io2), kExitFailed);
  // The console keeps CP866 bytes, so they are converted before being compared with the UTF-8
  // literal.
  EXPECT_EQ(cp866::ToUtf8(out2.Text()),
            "Clas7.dat: файл учеников, которому нет класса в Class.dat\nНайдено неполадок: 1.\n");
  // Both runs share this console: findings are ordinary output, and even the run that exits with
  // kExitFailed writes nothing to the error stream.
  EXPECT_EQ(err.Text(), "");
}

}  // namespace
}  // namespace datatool
