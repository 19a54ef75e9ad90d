// `zunta-data forget` as the teacher meets it: what it shows and asks, what
// goes from Statist.prn, Statist.bak and Statist.jsl and that every other
// byte stays, a session under way, and what it refuses, changing nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/session/session_log.h"
#include "datatool/data_tool.h"
#include "datatool/pupil_erasure.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"
#include "support/failing_folder.h"
#include "support/immutable_file.h"
#include "support/layout_bytes.h"
#include "support/side_record_line.h"
#include "support/temp_folder.h"
#include "tool_runs.h"

namespace datatool {
namespace {

using namespace testing_support;

// Day and hour are fixed, so two sessions of one pupil differ in their bytes by the minute. Marked
// and Aborted stamp minute + 1 at the end: a session begun at 40 closes at 41.
std::string Stamp(std::uint16_t minute) { return LogStamp(3, 9, 2024, 11, minute, 0); }

// Sessions as the log's layout writes them, of 5А unless told.
std::string Marked(std::string_view pupilUtf8, std::uint16_t minute, std::string_view classUtf8 = "5А") {
  // A complete session: a start, one right and one wrong answer, and the mark that closes it.
  return StartRecordUtf8(pupilUtf8, classUtf8, 4, Stamp(minute)) + RightRecord() + WrongRecordUtf8("двенадцать") +
         MarkRecord("4", Stamp(minute + 1));
}
std::string Aborted(std::string_view pupilUtf8, std::uint16_t minute) {
  return StartRecordUtf8(pupilUtf8, "5А", 4, Stamp(minute)) + AbortRecord(Stamp(minute + 1));
}
std::string Unfinished(std::string_view pupilUtf8, std::uint16_t minute) {
  // No record closes this session, so answers that follow it in a log read as its own; the
  // damaged-log test depends on that. The same bytes also serve as the content of a journal.
  return StartRecordUtf8(pupilUtf8, "5А", 4, Stamp(minute)) + RightRecord();
}

// Passes on the same 4 that the session builders give StartRecordUtf8, so that a side record
// agrees with its session.
std::string SideLine(std::string_view session, std::string_view journal) { return SideRecordLine(session, journal, 4); }

// The pupil to forget, Иванов of 5А, among others: Петров of 5А, and
// another Иванов, of 5Б.
struct TSchool {
  TempFolder dir;
  // The session strings are declared before files because members are initialised in that order
  // and the initialiser of files reads them.
  const std::string ivanov1 = Marked("Иванов", 0), ivanov2 = Aborted("Иванов", 10), ivanov3 = Unfinished("Иванов", 20);
  const std::string ivanovOld = Marked("Иванов", 40);
  // What must survive. otherIvanov shares the pupil's name but not the class, petrov1 the class
  // but not the name, so matching on one of the two alone would remove too much.
  const std::string petrov1 = Marked("Петров", 5), petrov2 = Unfinished("Петров", 30),
                    otherIvanov = Marked("Иванов", 15, "5Б"), petrovOld = Aborted("Петров", 45);
  // In Statist.prn the pupil's sessions alternate with others, so three separate pieces have to be
  // cut. Statist.jsl holds the record of ivanov1 twice and both copies must go: with the one of
  // ivanovOld that makes three lines, although ivanov2 and ivanov3 have none.
  std::map<std::string, std::string> files = {
      {"Class.dat", ClassRecordUtf8("5А", 1) + ClassRecordUtf8("5Б", 2)},
      {"Clas1.dat", PupilFileUtf8({"Иванов", "Петров", "Сидоров"})},
      {"Clas2.dat", PupilFileUtf8({"Иванов"})},
      {"Statist.prn", ivanov1 + petrov1 + ivanov2 + otherIvanov + ivanov3 + petrov2},
      {"Statist.bak", petrovOld + ivanovOld},
      {"Statist.jsl", SideLine(ivanov1, ".Statist.pc1.1.a.jnl") + SideLine(petrov1, ".Statist.pc2.2.b.jnl") +
                          SideLine(ivanovOld, ".Statist.pc1.3.c.jnl") + SideLine(otherIvanov, ".Statist.pc3.4.d.jnl") +
                          SideLine(ivanov1, ".Statist.pc1.1.a.jnl")},
  };

  TSchool() { Write(); }
  // Writes what files holds at the moment of the call. A test that alters files later has to call
  // it again, and a name erased from files stays on the disk.
  void Write() const {
    for (const auto& [name, bytes] : files) dir.Write(name, bytes);
  }
  // Each string of input is one line typed at the question; an empty input means that the answer
  // is missing altogether.
  TRun Forget(std::vector<std::string> arguments, std::vector<std::string> input = {}) const {
    arguments.insert(arguments.begin(), {"--dir", dir.Path().string(), "forget"});
    return RunTool(arguments, false, std::move(input));
  }
  TRun ForgetIvanov(std::vector<std::string> more = {}, std::vector<std::string> input = {}) const {
    std::vector<std::string> arguments{"--class", "5А", "--pupil", "Иванов"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return Forget(arguments, std::move(input));
  }
  // What is left once Иванов of 5А is forgotten, built from the sessions.
  std::map<std::string, std::string> Forgotten() const {
    // Starts from every file, so the class lists stay: forgetting removes sessions, not the
    // pupil's place in Clas1.dat. The three logs are joined afresh from the kept sessions in their
    // old order, so the expectation owes nothing to the code being tested.
    std::map<std::string, std::string> left = files;
    left["Statist.prn"] = petrov1 + otherIvanov + petrov2;
    left["Statist.bak"] = petrovOld;
    left["Statist.jsl"] = SideLine(petrov1, ".Statist.pc2.2.b.jnl") + SideLine(otherIvanov, ".Statist.pc3.4.d.jnl");
    return left;
  }
  void ExpectFiles(const std::map<std::string, std::string>& expected) const {
    // Looks at the names in expected alone; a file too many in the folder shows up through Names()
    // instead.
    for (const auto& [name, bytes] : expected) EXPECT_EQ(dir.Read(name), bytes) << name;
  }
  // A run refused with `err`, which changed nothing.
  void ExpectRefused(const TRun& run, const std::string& err) const {
    EXPECT_EQ(run.code, kExitFailed);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, err);
    ExpectFiles(files);
  }
  // Every file of the folder but the lock file, by name.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
      if (entry.path().filename() != platform::TDiskFolder::kLockFileName) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The counts come from TSchool: ivanov1, ivanov2 and ivanov3 in the log, ivanovOld in the backup,
// and three side lines. A change to those sessions has to be carried over here and into kDone.
const std::string kShown =
    "Будут удалены сеансы ученика \"Иванов\" (класс \"5А\"):\n"
    "  из Statist.prn - 3\n"
    "  из Statist.bak - 1\n"
    "  и записи о них в Statist.jsl - 3\n"
    "Удалить их? Это нельзя отменить. Введите \"да\", чтобы удалить:\n";
const std::string kDone = "Удалено сеансов: из Statist.prn - 3, из Statist.bak - 1; записей из Statist.jsl - 3.\n";

TEST(ForgetCommand, RemovesThePupilsSessionsEverywhereAndKeepsEveryOtherByte) {
  const TSchool school;
  // Taken before the run, to show that replacing three files leaves no helper file behind.
  const std::vector<std::string> names = school.Names();
  const TRun run = school.ForgetIvanov({}, {"да"});
  EXPECT_EQ(run.code, kExitOk) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, kShown + kDone);
  school.ExpectFiles(school.Forgotten());
  EXPECT_EQ(school.Names(), names);

  // Once more: nothing of the pupil is left to remove.
  const TRun again = school.ForgetIvanov({"--yes"});
  EXPECT_EQ(again.code, kExitOk) << again.err;
  EXPECT_EQ(again.out, "Сеансов ученика \"Иванов\" (класс \"5А\") нет: удалять нечего.\n");
  school.ExpectFiles(school.Forgotten());
}

TEST(ForgetCommand, RemovesOnlyOnAYes) {
  // The output for --yes is kShown cut at its last "Удалить" with a capital, where the question
  // line starts; the same word in small letters further on does not match. A typed no and an ended
  // input both fail and keep the files, but the first is answered on the output and the second on
  // the error stream.
  const struct {
    const char* Description;
    std::vector<std::string> Options;
    std::vector<std::string> Input;
    int Code;
    std::string Out;
    std::string Err;
  } cases[] = {
      {"yes", {}, {"да"}, kExitOk, kShown + kDone, ""},
      {"yes in capitals, with blanks", {}, {"  ДА "}, kExitOk, kShown + kDone, ""},
      {"yes in English", {}, {"y"}, kExitOk, kShown + kDone, ""},
      {"--yes asks nothing", {"--yes"}, {}, kExitOk, kShown.substr(0, kShown.rfind("Удалить")) + kDone, ""},
      {"no", {}, {"нет"}, kExitFailed, kShown + "Ничего не удалено.\n", ""},
      {"an empty line", {}, {""}, kExitFailed, kShown + "Ничего не удалено.\n", ""},
      {"a word beginning with yes", {}, {"дальше"}, kExitFailed, kShown + "Ничего не удалено.\n", ""},
      {"the input ended", {}, {}, kExitFailed, kShown, "zunta-data: ответа нет; ничего не удалено\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Description);
    const TSchool school;
    const TRun run = school.ForgetIvanov(c.Options, c.Input);
    EXPECT_EQ(run.code, c.Code);
    EXPECT_EQ(run.out, c.Out);
    EXPECT_EQ(run.err, c.Err);
    // A confirmed case has changed its files, which is why each case builds its own school and the
    // exit code picks the state to expect.
    school.ExpectFiles(c.Code == kExitOk ? school.Forgotten() : school.files);
  }
}

// A session of the pupil under way would reach the log after the erasure:
// nothing is removed until it ends. Another pupil's session stops nothing.
TEST(ForgetCommand, RefusesWhileThePupilHasASessionRunning) {
  const TSchool school;
  const std::string ivanovRunning = Unfinished("Иванов", 50), petrovRunning = Unfinished("Петров", 50);
  school.dir.Write(".Statist.pc7.70.0000000000000007.jnl", ivanovRunning);
  school.dir.Write(".Statist.pc8.80.0000000000000008.jnl", petrovRunning);
  {
    // Stands for the pupils' computers: a journal whose lock is held counts as that of a running
    // program. With kTry a lock that is taken gives a failure at once instead of a wait.
    platform::TDiskFolder pupilsPc(school.dir.Path());
    const auto ivanovsSession = pupilsPc.Lock(".Statist.pc7.70.0000000000000007.jnl", platform::TLockKind::kExclusive,
                                              platform::TLockWait::kTry);
    const auto petrovsSession = pupilsPc.Lock(".Statist.pc8.80.0000000000000008.jnl", platform::TLockKind::kExclusive,
                                              platform::TLockWait::kTry);
    ASSERT_TRUE(ivanovsSession && petrovsSession);
    // --yes skips the question but does not override a running session. The pc7 in the message
    // comes from the journal's name.
    const TRun run = school.ForgetIvanov({"--yes"});
    school.ExpectRefused(run,
                         "zunta-data: у ученика \"Иванов\" (класс \"5А\") идёт сеанс (компьютер pc7); дождитесь его "
                         "конца. Ничего не удалено\n");
    EXPECT_EQ(school.dir.Read(".Statist.pc7.70.0000000000000007.jnl"), ivanovRunning);

    // Only Петров's session runs now; Иванов's journal waits, its program
    // stopped: it is taken in, and removed with the rest.
  }
  // The first folder and both locks ended with the block above, so the lock on the journal of pc8
  // is taken anew. That of pc7 stays free, which marks its session as stopped.
  platform::TDiskFolder petrovsPc(school.dir.Path());
  const auto petrovsSession = petrovsPc.Lock(".Statist.pc8.80.0000000000000008.jnl", platform::TLockKind::kExclusive,
                                             platform::TLockWait::kTry);
  ASSERT_TRUE(petrovsSession);
  const TRun run = school.ForgetIvanov({}, {"да"});
  EXPECT_EQ(run.code, kExitOk) << run.err;
  EXPECT_NE(run.out.find("  из журналов остановленных программ - 1 (их сначала допишут в Statist.prn)\n"),
            std::string::npos)
      << run.out;
  // The journal is first added to Statist.prn and then cut from there, so the log's count is 3 + 1
  // = 4 while the other two counts keep their values.
  EXPECT_NE(run.out.find("Удалено сеансов: из Statist.prn - 4, из Statist.bak - 1; записей из Statist.jsl - 3.\n"),
            std::string::npos)
      << run.out;
  school.ExpectFiles(school.Forgotten());
  EXPECT_FALSE(school.dir.Has(".Statist.pc7.70.0000000000000007.jnl"));
  EXPECT_EQ(school.dir.Read(".Statist.pc8.80.0000000000000008.jnl"), petrovRunning);
}

TEST(ForgetCommand, RefusedInputChangesNothing) {
  // kExitUsage goes with a command line that cannot be run and points to the help, kExitFailed
  // with a class or pupil found neither in the lists nor in the sessions. "Ivanov" in Latin
  // letters is a different name from the Cyrillic one.
  const struct {
    const char* Description;
    std::vector<std::string> Arguments;
    int Code;
    std::string Err;
  } cases[] = {
      {"no pupil",
       {"--class", "5А"},
       kExitUsage,
       "zunta-data: укажите --class КЛАСС и --pupil УЧЕНИК\nСправка: zunta-data forget --help\n"},
      {"an empty pupil",
       {"--class", "5А", "--pupil", ""},
       kExitUsage,
       "zunta-data: укажите --class КЛАСС и --pupil УЧЕНИК\nСправка: zunta-data forget --help\n"},
      {"an option of another command",
       {"--class", "5А", "--pupil", "Иванов", "--test", "4"},
       kExitUsage,
       "zunta-data: команда forget не знает параметра \"--test\"\nСправка: zunta-data forget --help\n"},
      {"no such class",
       {"--class", "9Я", "--pupil", "Иванов", "--yes"},
       kExitFailed,
       "zunta-data: класса \"9Я\" нет в списке классов Class.dat, и сеансов такого класса с этим учеником нет\n"},
      {"no such pupil",
       {"--class", "5А", "--pupil", "Ivanov", "--yes"},
       kExitFailed,
       "zunta-data: ученика \"Ivanov\" нет в списке класса \"5А\", и сеансов его нет\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Description);
    const TSchool school;
    // A yes is waiting on the input, so a run that went on to its question would delete sessions
    // and fail the check of the files.
    const TRun run = school.Forget(c.Arguments, {"да"});
    EXPECT_EQ(run.code, c.Code);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.Err);
    school.ExpectFiles(school.files);
  }
}

// A pupil of the list without a session has nothing to remove: not an error.
TEST(ForgetCommand, APupilWithoutSessionsHasNothingToRemove) {
  const TSchool school;
  // Neither --yes nor an answer is given: if the command asked here, the ended input would turn
  // the result into kExitFailed.
  const TRun run = school.Forget({"--class", "5А", "--pupil", "Сидоров"});
  EXPECT_EQ(run.code, kExitOk) << run.err;
  EXPECT_EQ(run.out, "Сеансов ученика \"Сидоров\" (класс \"5А\") нет: удалять нечего.\n");
  school.ExpectFiles(school.files);
}

TEST(ForgetCommand, AFileThatCannotBeReadIsNeverTakenForEmpty) {
  for (const std::string name : {"Statist.prn", "Statist.bak", "Statist.jsl"}) {
    SCOPED_TRACE(name);
    TSchool school;
    // Taken out of files so that ExpectRefused does not read the directory that takes its place.
    // The real file has to go first, as a directory cannot be created over it.
    school.files.erase(name);
    std::filesystem::remove(school.dir / name);
    std::filesystem::create_directory(school.dir / name);
    const TRun run = school.ForgetIvanov({"--yes"});
    school.ExpectRefused(
        run, "zunta-data: файл " + name + " есть, но прочитать его нельзя (или это не файл); ничего не удалено\n");
  }
}

// A damaged log where the cut would let the bytes after the pupil's session
// join an unfinished session before it: refused, the log as it was.
TEST(ForgetCommand, RefusesACutThatWouldChangeHowTheRestOfADamagedLogReads) {
  TSchool school;
  // The stray right answer follows the mark that closes ivanov1 and so belongs to no session. With
  // ivanov1 cut out it would come straight after the unfinished session at the front and read as
  // an answer of that one.
  school.files["Statist.prn"] = Unfinished("Петров", 0) + school.ivanov1 + RightRecord() + school.petrov1;
  school.Write();
  const TRun run = school.ForgetIvanov({"--yes"});
  school.ExpectRefused(run,
                       "zunta-data: файл Statist.prn повреждён рядом с сеансом ученика так, что без этого сеанса "
                       "соседний прочитался бы иначе (подробнее: zunta-data check); ничего не удалено\n");
}

// A file the system will not let be replaced ends the writing: what was
// written and what was not is said, and running the command again finishes.
TEST(ForgetCommand, AFileThatCannotBeReplacedIsToldWithWhatWasWritten) {
  const TSchool school;
  // Where a file cannot be made immutable, the test is skipped with the reason rather than failed.
  const std::string why = TImmutableFile::WhyUnavailable(school.dir.Path());
  if (!why.empty()) GTEST_SKIP() << "Skipped: " << why;
  {
    // Holds for this block; once it is destroyed at the closing brace, the second run can replace
    // the file.
    const TImmutableFile log(school.dir / "Statist.prn");
    ASSERT_TRUE(log.Held());
    const TRun run = school.ForgetIvanov({"--yes"});
    EXPECT_EQ(run.code, kExitFailed);
    EXPECT_EQ(run.err,
              "zunta-data: не удалось записать Statist.prn; уже записаны Statist.jsl, Statist.bak. Запустите команду "
              "снова, чтобы закончить\n");
    EXPECT_EQ(school.dir.Read("Statist.prn"), school.files.at("Statist.prn"));
    EXPECT_EQ(school.dir.Read("Statist.bak"), school.Forgotten().at("Statist.bak"));
    EXPECT_EQ(school.Names(), (std::vector<std::string>{"Clas1.dat", "Clas2.dat", "Class.dat", "Statist.bak",
                                                        "Statist.jsl", "Statist.prn"}));
  }
  const TRun again = school.ForgetIvanov({"--yes"});
  EXPECT_EQ(again.code, kExitOk) << again.err;
  // The second run counts what is still there: the backup and the side records were done the first
  // time and show 0.
  EXPECT_EQ(again.out,
            "Будут удалены сеансы ученика \"Иванов\" (класс \"5А\"):\n"
            "  из Statist.prn - 3\n"
            "  из Statist.bak - 0\n"
            "  и записи о них в Statist.jsl - 0\n"
            "Удалено сеансов: из Statist.prn - 3, из Statist.bak - 0; записей из Statist.jsl - 0.\n");
  school.ExpectFiles(school.Forgotten());
}

// Each file is replaced whole: a run stopped after any write, or whose write
// is refused, leaves every file as it was or as it is to be, and the next run
// finishes the erasure.
TEST(ForgetCommand, ARunStoppedAtAnyWriteLeavesOldOrNewFilesAndTheNextRunFinishes) {
  // The log comes last, so while a write is still missing Statist.prn shows the pupil's sessions
  // for the next run to find.
  const std::vector<std::string> order = {"Replace Statist.jsl", "Replace Statist.bak", "Replace Statist.prn"};
  for (std::size_t call = 1; call <= order.size(); ++call) {
    for (const bool stops : {true, false}) {
      SCOPED_TRACE(std::to_string(call) + (stops ? ": stopped after it" : ": refused"));
      const TSchool school;
      const std::map<std::string, std::string> after = school.Forgotten();
      // The plan and the writing are called directly, not through RunTool, so that folder can
      // stand between them and the disk and fail a chosen write.
      platform::TDiskFolder disk(school.dir.Path());
      FailingFolder folder(disk);
      if (stops)
        folder.StopAfter(call);
      else
        folder.FailCalls({call});
      const TErasurePlan plan =
          PlanErasure(folder, session::StartText(cp866::FromUtf8("Иванов"), cp866::FromUtf8("5А")));
      ASSERT_EQ(plan.Refusal, "");
      const TErasureWrite write = WriteErasure(folder, plan);
      EXPECT_EQ(write.Written.size(), stops ? call : call - 1);
      // The writing ends at the first write that fails.
      const std::size_t tried = stops ? std::min(call + 1, order.size()) : call;
      EXPECT_EQ(folder.Calls(), std::vector<std::string>(order.begin(), order.begin() + static_cast<long>(tried)));
      for (const auto& [name, bytes] : school.files) {
        const std::string now = school.dir.Read(name);
        EXPECT_TRUE(now == bytes || now == after.at(name)) << name;
      }
      // When all three writes got through, this run finds nothing to remove and still ends with
      // kExitOk.
      const TRun next = school.ForgetIvanov({"--yes"});
      EXPECT_EQ(next.code, kExitOk) << next.err;
      school.ExpectFiles(after);
    }
  }
}

}  // namespace
}  // namespace datatool
