// Many programs on one data folder, as on the PCs of a computer lab: pupils
// taking sessions at the same time, some of them killed on the way, teachers
// changing the lists at once, packing while sessions run.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "data/bank/item_index.h"
#include "data/bank/item_text_file.h"
#include "data/people/pupil_list.h"
#include "data/session/session_journal.h"
#include "data/session/session_log.h"
#include "data/session/session_reader.h"
#include "data/side/side_journal.h"
#include "data/side/side_log.h"
#include "datatool/folder_check.h"
#include "datatool/sample_school.h"
#include "kit/commands.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"
#include "support/layout_bytes.h"
#include "support/other_program.h"
#include "support/temp_folder.h"
#include "ui/ui_checks.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

constexpr int kPupils = 30;
constexpr int kKilled = 5;  // every sixth pupil's program dies mid-session

// "P00" to "P29".
std::string PupilName(int i) { return (i < 10 ? "P0" : "P") + std::to_string(i); }

// Class 5A of kPupils pupils; test 1: three choice items of one point.
std::string School() {
  std::string school = "class 5A\n";
  for (int i = 0; i < kPupils; ++i) school += "pupil " + PupilName(i) + "\n";
  school += "test 1\n";
  for (int item = 1; item <= 3; ++item)
    school += "choice 1\nQuestion " + std::to_string(item) + "\nanswers\n+Yes\nend\n";
  return school;
}

// One pupil's zunta on the shared folder: picks pupil `i`, answers the three
// items with pauses, so that the sessions of the lab overlap; a program that
// is to die is killed after the first answer.
int PupilRun(const std::filesystem::path& shared, int i, bool dies) {
  platform::TDiskFolder folder(shared);
  TZuntaHarness h;
  h.UseFolder(folder);
  TUiScript s;
  s.Key(kbEnter).Key(kbEnter);  // main menu, class
  for (int k = 0; k < i; ++k) s.Key(kbDown);
  s.Key(kbEnter).Key(kbEnter);  // pupil, test
  for (int item = 0; item < 3; ++item) {
    s.Key(kbEnter);  // the right line
    s.Check([dies, item](const TUiScreen&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
      // At the second "Правильно": the first answer is recorded.
      if (dies && item == 1) raise(SIGKILL);
    });
    s.Key(kbEnter);  // "Правильно"
  }
  s.Key(kbEnter);  // the mark
  s.Key(kbEnd).Key(kbEnter);
  const TZuntaRun run = h.Run(std::move(s));
  return run.exitCode == 0 && run.scriptFinished ? 0 : 1;
}

void ThirtyPupilsAtOnce(const std::filesystem::path& sharedPath) {
  platform::TDiskFolder folder(sharedPath);
  std::string error;
  ASSERT_TRUE(BuildSampleSchool(School(), folder, error)) << error;

  // A killed pupil's program leaves its temporary folders behind: they are
  // made inside one of this test's, which goes with it.
  const TempFolder childTemporaries;
  std::vector<pid_t> children;
  for (int i = 0; i < kPupils; ++i) {
    const bool dies = i % (kPupils / kKilled) == 0;
    children.push_back(Spawn([&, i, dies] {
      ::setenv("TMPDIR", childTemporaries.Path().c_str(), 1);
      return PupilRun(sharedPath, i, dies);
    }));
  }
  int i = 0;
  for (const pid_t child : children) {
    const bool dies = i % (kPupils / kKilled) == 0;
    EXPECT_EQ(Outcome(child), dies ? 1000 + SIGKILL : 0) << PupilName(i);
    ++i;
  }
  // A pupil's program that started after another had died took its journal
  // in already; the rest, each with its companion, are left for the next start.
  const std::vector<std::string> left = folder.NamesStartingWith(session::kJournalPrefix);
  EXPECT_LE(std::count_if(left.begin(), left.end(),
                          [](const std::string& name) { return name.ends_with(session::kJournalSuffix); }),
            kKilled);

  // The next start of any zunta on the folder takes the journals in.
  {
    TZuntaHarness h;
    h.UseFolder(folder);
    TUiScript s;
    s.Key(kbEnd).Key(kbEnter);
    ASSERT_EQ(h.Run(std::move(s)).exitCode, 0);
  }
  EXPECT_TRUE(folder.NamesStartingWith(session::kJournalPrefix).empty());

  const session::TSessionList list = session::LoadSessions(folder, 1, "5A");
  EXPECT_FALSE(list.DataDamaged);
  ASSERT_EQ(list.Sessions.size(), static_cast<std::size_t>(kPupils));
  std::set<std::string> pupils;
  int unfinished = 0;
  for (const session::TSessionRecord& s : list.Sessions) {
    pupils.insert(s.Header);
    EXPECT_FALSE(s.Damaged);
    if (s.Interrupted) {
      ++unfinished;
      EXPECT_EQ(s.Answers.size(), 2u) << "the empty end text and the one answer given";
    } else {
      EXPECT_EQ(s.Answers.size(), 4u) << "the mark and three answers";
    }
  }
  EXPECT_EQ(pupils.size(), static_cast<std::size_t>(kPupils));
  EXPECT_EQ(unfinished, kKilled);
}

TEST(LabFolder, ThirtyPupilsAtOnceLeaveEverySessionWholeAndKilledOnesAreRecovered) {
  TempFolder shared;
  ThirtyPupilsAtOnce(shared.Path());
}

// The same on a folder of a file server: ZUNTA_LAB_SHARE names an empty
// folder on a mounted Samba or NFS share (its clients on other machines are
// not needed; the locks still go through the server).
TEST(LabFolder, ThirtyPupilsAtOnceOnAFileServer) {
  const char* share = std::getenv("ZUNTA_LAB_SHARE");
  if (!share || !*share)
    GTEST_SKIP() << "no network file system here: this machine's kernel has no NFS or CIFS client, so the "
                    "30-pupil test ran on the local file system only; set ZUNTA_LAB_SHARE to an empty folder "
                    "on a mounted Samba or NFS share to run it there";
  const std::filesystem::path folder = std::filesystem::path(share) / ("lab-test-" + std::to_string(getpid()));
  std::filesystem::create_directory(folder);
  ThirtyPupilsAtOnce(folder);
  std::filesystem::remove_all(folder);
}

TEST(LabFolder, TwoTeachersAddingPupilsAtOnceBothKeepThem) {
  TempFolder shared;
  constexpr int kEach = 40;
  std::vector<pid_t> teachers;
  for (const char* prefix : {"A", "B"}) {
    teachers.push_back(Spawn([&, prefix] {
      platform::TDiskFolder folder(shared.Path());
      people::TPupilCollection pupils = people::LoadPupilList(folder, 1);
      for (int i = 0; i < kEach; ++i)
        if (people::AddPupil(folder, 1, pupils, prefix + std::to_string(i)).Status != people::TAddStatus::kAdded)
          return 1;
      return 0;
    }));
  }
  for (const pid_t teacher : teachers) EXPECT_EQ(Outcome(teacher), 0);
  platform::TDiskFolder folder(shared.Path());
  EXPECT_EQ(people::LoadPupilList(folder, 1).Count(), 2u * kEach);
}

// A failed append takes back only its own bytes: the record another program
// appends meanwhile waits for the lock and lands whole after the rollback.
TEST(LabFolder, AFailedAppendNeverCutsAnotherProgramsRecord) {
  TempFolder shared;
  shared.Write("Statist.prn", std::string(100, 'a'));
  int toFailing[2], fromFailing[2];
  ASSERT_EQ(pipe(toFailing), 0);
  ASSERT_EQ(pipe(fromFailing), 0);
  const pid_t failing = Spawn([&] {
    platform::TDiskFolder folder(shared.Path());
    const auto held = folder.Lock("Statist.prn", platform::TLockKind::kExclusive, platform::TLockWait::kWait);
    char c = 'x';
    if (write(fromFailing[1], &c, 1) != 1 || read(toFailing[0], &c, 1) != 1) return 2;  // the other one waits now
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{150, 150};
    setrlimit(RLIMIT_FSIZE, &limit);
    return folder.Append("Statist.prn", std::string(100, 'f')) ? 1 : 0;
  });
  char c = 0;
  ASSERT_EQ(read(fromFailing[0], &c, 1), 1);
  const pid_t other = Spawn([&] {
    platform::TDiskFolder folder(shared.Path());
    return folder.Append("Statist.prn", std::string(10, 'b')) ? 0 : 1;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let it reach the lock
  ASSERT_EQ(write(toFailing[1], &c, 1), 1);
  EXPECT_EQ(Outcome(failing), 0) << "the append should have failed";
  EXPECT_EQ(Outcome(other), 0);
  EXPECT_EQ(shared.Read("Statist.prn"), std::string(100, 'a') + std::string(10, 'b'));
}

// Teacher mode: "Упаковка вопросов" while a pupil's session runs elsewhere,
// then once it has ended.
TEST(LabFolder, PackingWaitsForNoRunningSession) {
  TZuntaHarness h;
  h.BuildSchool(School());
  const std::string index = h.Data().Read("Indexes.Dat");
  const std::string texts = h.Data().Read("VOData.Dat") + "dead";
  h.Data().Write("VOData.Dat", texts);
  platform::TDiskFolder pupilsPc(h.Data().Path());
  auto session = std::make_unique<std::unique_ptr<platform::TFolderLock>>(
      pupilsPc.Lock(session::kRunningSessionsLock, platform::TLockKind::kShared, platform::TLockWait::kWait));
  TUiScript s;
  s.Key(kbEnter);                          // the empty password
  s.Key(kbDown).Key(kbDown).Key(kbEnter);  // "Упаковка вопросов"
  s.Check([&](const TUiScreen& screen) {
     EXPECT_TRUE(screen.Shows("Идёт тестирование. Упаковать вопросы можно, когда все"));
     EXPECT_TRUE(screen.Shows("работу."));
     EXPECT_EQ(h.Data().Read("VOData.Dat"), texts);
     session.reset();  // the pupil has finished
   }).Key(kbEnter);
  s.Key(kbDown).Key(kbDown).Key(kbEnter);
  s.Check([&](const TUiScreen& screen) {
    EXPECT_EQ(h.Data().Read("VOData.Dat").size() + 4, texts.size()) << "packed once no session ran";
    EXPECT_TRUE(screen.Shows("Вопросы упакованы."));
  });
  s.Key(kbEnter);  // the box that says so
  s.Key(kbEnd).Key(kbEnter);
  const TZuntaRun run = h.Run(std::move(s), {"/T"});
  EXPECT_EQ(run.exitCode, 0) << run.failure;
  EXPECT_EQ(h.Data().Read("Indexes.Dat").size(), index.size());
}

// A zunta that stays open all day lists a test that a teacher saved on
// another PC after it started.
TEST(LabFolder, APupilsProgramSeesTheBankSavedSince) {
  TZuntaHarness h;
  h.BuildSchool(School());
  TUiScript s;
  s.Check([&](const TUiScreen&) {
    platform::TDiskFolder teachersPc(h.Data().Path());
    bank::TItemIndex index;
    index.LoadIndex(teachersPc);
    bank::TIndexRecord* item = index.InsertRecord(std::make_unique<bank::TIndexRecord>(2, bank::kMessageItem), nullptr);
    ASSERT_TRUE(bank::WriteItem(teachersPc, index, *item, bank::ItemData{"New", "", "", {}}));
  });
  s.Key(kbEnter).Key(kbEnter).Key(kbEnter);  // menu, class, pupil
  s.Check([](const TUiScreen& screen) {
    const std::vector<std::string> tests = ListEntries(screen);
    ASSERT_EQ(tests.size(), 2u);
    EXPECT_NE(tests[1].find('2'), std::string::npos);
  });
  s.Key(kbEsc).Key(kbEsc).Key(kbEsc);
  s.Key(kbEnd).Key(kbEnter);
  const TZuntaRun run = h.Run(std::move(s));
  EXPECT_EQ(run.exitCode, 0) << run.failure;
}

}  // namespace

namespace {

// A folder where the pupils' account may write the log but make no file:
// each session's journal waits on the pupil's PC and goes to the log whole,
// so two sessions at once never interleave. Before the teacher's zunta made
// the lock file there, the log takes nothing without locks: the sessions
// wait on the PCs and reach it once the lock file is there.
TEST(LabFolder, WherePupilsMayMakeNoFileTheirSessionsWaitOnTheirPcAndReachTheLogWhole) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run sessions as another account";
  for (const bool lockFileMade : {true, false}) {
    SCOPED_TRACE(lockFileMade ? "the teacher made the lock file" : "no lock file yet");
    TempFolder shared, pcA, pcB;
    shared.Write("Statist.prn", "");
    ASSERT_EQ(::chmod(shared.PathOf("Statist.prn").c_str(), 0666), 0);
    if (lockFileMade) {
      platform::TDiskFolder teachersPc(shared.Path());
      ASSERT_EQ(teachersPc.LockFault(), platform::TLockFault::kNone);
    }
    ASSERT_EQ(::chmod(shared.Path().c_str(), 0755), 0);
    for (const TempFolder* pc : {&pcA, &pcB}) ASSERT_EQ(::chown(pc->Path().c_str(), 65534, 65534), 0);
    int aToB[2], bToA[2];
    ASSERT_EQ(pipe(aToB), 0);
    ASSERT_EQ(pipe(bToA), 0);
    // Pupil A starts and answers; B takes a whole session meanwhile; then A ends.
    auto pupil = [&](const TempFolder& pc, const char* name, int waitOn, int tell, bool first) {
      return Spawn([&, name, waitOn, tell, first] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) return 2;
        platform::TDiskFolder folder(shared.Path()), local(pc.Path());
        const platform::TFixedClock clock{{1997, 12, 21}, {10, 30, 5, 0}};
        session::TSessionLog log(folder, clock, false, {}, &local);
        char c = 'x';
        if (!first && read(waitOn, &c, 1) != 1) return 3;
        if (!log.WriteLogRecord(session::lmStart, {.Test = 1, .PupilName = name, .ClassName = "5A"}) ||
            !log.WriteLogRecord(session::lmRight))
          return 1;
        if (first && (write(tell, &c, 1) != 1 || read(waitOn, &c, 1) != 1)) return 3;
        if (!log.WriteLogRecord(session::lmMark, {.Text = "5"})) return 1;
        if (!first && write(tell, &c, 1) != 1) return 3;
        const session::TCommit expected = lockFileMade ? session::TCommit::kInLog : session::TCommit::kNoLocks;
        return log.LastCommit() == expected ? 0 : 4;
      });
    };
    const pid_t a = pupil(pcA, "A", bToA[0], aToB[1], true);
    const pid_t b = pupil(pcB, "B", aToB[0], bToA[1], false);
    EXPECT_EQ(Outcome(a), 0);
    EXPECT_EQ(Outcome(b), 0);
    if (!lockFileMade) {
      EXPECT_EQ(shared.Read("Statist.prn"), "");
      // The teacher's zunta makes the lock file; each pupil's next start
      // takes the session kept on its PC in.
      platform::TDiskFolder teachersPc(shared.Path());
      ASSERT_EQ(teachersPc.LockFault(), platform::TLockFault::kNone);
      for (const TempFolder* pc : {&pcA, &pcB}) {
        const pid_t next = Spawn([&, pc] {
          if (::setgid(65534) != 0 || ::setuid(65534) != 0) return 2;
          platform::TDiskFolder folder(shared.Path()), local(pc->Path());
          return session::RecoverJournals(folder, local, {}).TakenIn == 1 ? 0 : 1;
        });
        EXPECT_EQ(Outcome(next), 0);
      }
    }
    const session::TSessionList list = session::ReadSessions(shared.Read("Statist.prn"), 1, "5A");
    EXPECT_FALSE(list.DataDamaged);
    ASSERT_EQ(list.Sessions.size(), 2u);
    for (const session::TSessionRecord& s : list.Sessions) {
      EXPECT_FALSE(s.Interrupted);
      EXPECT_EQ(s.Answers.size(), 2u);
    }
    EXPECT_EQ(list.Sessions[0].Header, lockFileMade ? "\x1A"
                                                      "B (5A)"
                                                    : "\x1A"
                                                      "A (5A)");
    for (const TempFolder* pc : {&pcA, &pcB})
      EXPECT_TRUE(platform::TDiskFolder(pc->Path()).NamesStartingWith(session::kJournalPrefix).empty());
  }
}

// A pupil who made the lock file first closes it to everyone else (chmod
// 600): no other account writes unlocked. Another pupil is told at start and
// at the end of the session, the check says so, the session waits on the PC,
// and it reaches the log once the teacher opens the lock file again.
TEST(LabFolder, ALockFileAPupilClosedToOthersStopsTheirWritesAndIsTold) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the pupils as two other accounts";
  constexpr unsigned kFirstPupil = 65534, kSecondPupil = 65533;
  TempFolder shared, pc;
  platform::TDiskFolder folder(shared.Path());
  std::string error;
  ASSERT_TRUE(BuildSampleSchool(School(), folder, error)) << error;
  const std::string lockFile = shared.PathOf(platform::TDiskFolder::kLockFileName);
  ASSERT_EQ(folder.LockFault(), platform::TLockFault::kNone);
  ASSERT_EQ(::chown(lockFile.c_str(), kFirstPupil, kFirstPupil), 0);
  ASSERT_EQ(::chmod(lockFile.c_str(), 0600), 0);
  shared.Write("Statist.prn", "");
  ASSERT_EQ(::chmod(shared.PathOf("Statist.prn").c_str(), 0666), 0);
  ASSERT_EQ(::chmod(shared.Path().c_str(), 0755), 0);
  ASSERT_EQ(::chown(pc.Path().c_str(), kSecondPupil, kSecondPupil), 0);

  // The second pupil's zunta, and the check run on that account; the codes
  // tell what it saw.
  const auto secondPupil = [&](bool lockFileOpen) {
    return Spawn([&, lockFileOpen] {
      if (::setgid(kSecondPupil) != 0 || ::setuid(kSecondPupil) != 0) return 10;
      const std::vector<std::string> findings = datatool::CheckFolder(platform::TDiskFolder(shared.Path())).Findings;
      const bool checkSays = std::any_of(findings.begin(), findings.end(), [](const std::string& f) {
        return cp866::ToUtf8(f).find("закрыт для записи этой учётной записи") != std::string::npos;
      });
      if (checkSays == lockFileOpen) return 11;
      platform::TDiskFolder data(shared.Path()), local(pc.Path());
      TZuntaHarness h;
      h.UseFolder(data);
      h.UseLocalJournals(&local);
      bool toldAtStart = false, toldAtEnd = false;
      TUiScript s;
      if (!lockFileOpen) {
        s.Check([&](const TUiScreen& screen) { toldAtStart = screen.Shows("закрыт для записи этой учётной"); });
        s.Key(kbEnter);
      }
      s.Key(kbEnter).Key(kbEnter).Key(kbEnter).Key(kbEnter);  // menu, class, pupil, test
      for (int item = 0; item < 3; ++item) s.Key(kbEnter).Key(kbEnter);
      s.Key(kbEnter);  // the mark
      if (!lockFileOpen) {
        s.Check([&](const TUiScreen& screen) { toldAtEnd = screen.Shows("Результат сохранён, но в журнал"); });
        s.Key(kbEnter);
      }
      s.Key(kbEnd).Key(kbEnter);
      if (h.Run(std::move(s)).exitCode != 0) return 12;
      return lockFileOpen || (toldAtStart && toldAtEnd) ? 0 : 13;
    });
  };
  EXPECT_EQ(Outcome(secondPupil(false)), 0);
  EXPECT_EQ(shared.Read("Statist.prn"), "");
  EXPECT_EQ(platform::TDiskFolder(pc.Path()).NamesStartingWith(session::kJournalPrefix).size(), 1u);

  ASSERT_EQ(::chmod(lockFile.c_str(), 0666), 0);  // the teacher opens it again
  EXPECT_EQ(Outcome(secondPupil(true)), 0);
  const session::TSessionList list = session::ReadSessions(shared.Read("Statist.prn"), 1, "5A");
  EXPECT_FALSE(list.DataDamaged);
  ASSERT_EQ(list.Sessions.size(), 2u) << "the session that waited, then the new one";
  EXPECT_FALSE(list.Sessions[0].Interrupted);
  EXPECT_TRUE(platform::TDiskFolder(pc.Path()).NamesStartingWith(session::kJournalPrefix).empty());
}

// A program stopped in the middle of a session leaves its journal and the
// journal's companion; the next start takes both in, and a companion whose
// journal is gone goes.
TEST(LabFolder, TheNextStartTakesAStoppedSessionsSideRecordIn) {
  TZuntaHarness h;
  h.BuildSchool(School());
  const std::string journal = session::JournalName("pc9", 99, 0);
  const std::string records = StartRecord("P01", "5A", 1, LogStamp(21, 12, 1997, 10, 0, 0)) + RightRecord();
  h.Data().Write(journal, records);
  side::TSideJournal companion(h.Folder(), journal);
  ASSERT_TRUE(companion.Open({1, {{0, std::nullopt}, {1, std::nullopt}, {2, std::nullopt}}}));
  ASSERT_TRUE(companion.RecordAnswer({0, std::nullopt, 1, 1}, 20));
  h.Data().Write(".Statist.gone.5.side", "{}\n");

  TUiScript s;
  s.Key(kbEnd).Key(kbEnter);
  ASSERT_EQ(h.Run(std::move(s)).exitCode, 0);

  EXPECT_TRUE(h.Folder().NamesStartingWith(session::kJournalPrefix).empty());
  EXPECT_EQ(h.Data().Read("Statist.prn"), records);
  const side::TSideLog sideLog = side::ReadSideLog(h.Folder());
  const std::vector<side::TPairedSession> paired = side::PairSideRecords(records, sideLog);
  ASSERT_EQ(paired.size(), 1u);
  ASSERT_NE(paired[0].Side, nullptr);
  EXPECT_EQ(paired[0].Side->End, side::TSessionEnd::kUnfinished);
  EXPECT_EQ(paired[0].Side->Points, (std::vector<side::TItemPoints>{{0, std::nullopt, 1, 1}}));
}

}  // namespace
