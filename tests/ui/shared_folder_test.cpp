// What a pupil and a teacher see on a folder that other programs share:
// locks another program (another account, where the test may run as one)
// keeps, a program starting while another packs, a lock file that cannot be
// used. No wait freezes the screen, nothing is lost, and nothing is written
// unlocked.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "data/bank/bank_editing.h"
#include "data/bank/bank_files.h"
#include "data/session/journal_names.h"
#include "data/session/session_journal.h"
#include "data/session/session_log.h"
#include "datatool/folder_check.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"
#include "support/layout_bytes.h"
#include "support/other_program.h"
#include "ui/ui_checks.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

constexpr std::string_view kSchool = R"(class 5A
pupil Ivanov
test 1
message
Hello
end
fixed 3
Question
answer 10
end
)";

const std::string kStamp = LogStamp(21, 12, 1997, 10, 30, 5);
// The session the pupil's script takes: the message, then 10 typed right.
const std::string kSession = StartRecord("Ivanov", "5A", 1, kStamp) + RightRecord() + MarkRecord("5", kStamp);

// Main menu, class, pupil, test; the message; the answer and its box; the mark.
TUiScript& TakeTheTest(TUiScript& s) {
  return s.Key(kbEnter).Key(kbEnter).Key(kbEnter).Key(kbEnter).Key(kbEnter).Type("10").Key(kbEnter).Key(kbEnter).Key(
      kbEnter);
}
TUiScript& Leave(TUiScript& s) { return s.Key(kbEnd).Key(kbEnter); }

std::vector<std::string> Journals(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    if (session::IsJournalName(entry.path().filename().string())) names.push_back(entry.path().filename().string());
  return names;
}

}  // namespace

// The log kept locked by another program while a pupil's result goes there:
// after a short wait the pupil is told and chooses. Waiting on, the result
// goes in once the log is free; giving up, it stays safe in its journal and
// goes in later, nothing lost.
TEST(SharedFolder, APupilsResultWaitsForABusyLogOnlyAsTheyChoose) {
  for (const bool waitOn : {true, false}) {
    SCOPED_TRACE(waitOn ? "waiting on" : "giving up");
    TZuntaHarness h;
    h.BuildSchool(kSchool);
    h.SetLockPatience(std::chrono::milliseconds(100));
    OtherProgram other(h.Data().Path(), std::string(session::kSessionLogName), platform::TLockKind::kExclusive);
    ASSERT_TRUE(other.Held());
    const auto asksToWait = [](const TUiScreen& screen) {
      EXPECT_TRUE(screen.Shows("Журнал результатов Statist.prn сейчас занят другой программой."));
      EXPECT_TRUE(screen.Shows("Подождать ещё или отменить?"));
      EXPECT_TRUE(screen.Shows("Ждать"));
      EXPECT_TRUE(screen.Shows("Отменить"));
    };
    TUiScript s;
    TakeTheTest(s).Check(asksToWait);
    if (waitOn) {
      s.Key(kbEnter).Check(asksToWait).Check([&](const TUiScreen&) { other.LetGo(); });
      s.Key(kbEnter).Check([&](const TUiScreen& screen) {
        EXPECT_EQ(screen.ModalRole(), "menu");
        EXPECT_EQ(h.Data().Read("Statist.prn"), kSession);
      });
    } else {
      s.Key(kbEsc).Check([&](const TUiScreen& screen) {
        EXPECT_TRUE(screen.Shows("Результат сохранён, но в журнал результатов пока не записан: журнал был"));
        EXPECT_TRUE(screen.Shows("занят. Он попадёт туда сам, как только это станет возможно."));
        EXPECT_EQ(h.Data().Read("Statist.prn"), "");
        EXPECT_EQ(Journals(h.Data()).size(), 1u) << "the session waits in its journal";
        other.LetGo();
      });
      s.Key(kbEnter).Check([](const TUiScreen& screen) { EXPECT_EQ(screen.ModalRole(), "menu"); });
    }
    Leave(s);
    const TZuntaRun run = h.Run(std::move(s));
    ASSERT_EQ(run.exitCode, 0) << run.failure;
    // Given up, the session went in as the program ended, the log free again.
    EXPECT_EQ(h.Data().Read("Statist.prn"), kSession);
    EXPECT_TRUE(Journals(h.Data()).empty());
  }
}

// A journal left by a stopped program while another keeps the log locked:
// the window opens at once, and the journal waits for a later start.
TEST(SharedFolder, AStartOpensItsWindowWhileTheLogIsBusy) {
  TZuntaHarness h;
  h.BuildSchool(kSchool);
  const std::string stopped = StartRecord("Ivanov", "5A", 1, kStamp) + RightRecord();
  h.Data().Write(session::JournalName("pc2", 2, 2), stopped);
  OtherProgram other(h.Data().Path(), std::string(session::kSessionLogName), platform::TLockKind::kExclusive);
  ASSERT_TRUE(other.Held());
  TUiScript s;
  s.Check([&](const TUiScreen& screen) {
    EXPECT_EQ(screen.ModalRole(), "menu");
    EXPECT_EQ(Journals(h.Data()).size(), 1u);
  });
  Leave(s);
  ASSERT_EQ(h.Run(std::move(s)).exitCode, 0);
  EXPECT_FALSE(h.Data().Has("Statist.prn"));
  other.LetGo();
  TUiScript next;
  Leave(next);
  ASSERT_EQ(h.Run(std::move(next)).exitCode, 0);
  EXPECT_EQ(h.Data().Read("Statist.prn"), stopped);
}

// A class added while another program keeps the class list locked: the
// teacher is asked, and giving up changes nothing and says so.
TEST(SharedFolder, AddingAClassWhileItsListIsBusyAsksAndGivenUpChangesNothing) {
  TZuntaHarness h;
  h.BuildSchool(kSchool);
  h.SetLockPatience(std::chrono::milliseconds(100));
  const std::string classes = h.Data().Read("Class.dat");
  OtherProgram other(h.Data().Path(), "Class.dat", platform::TLockKind::kShared);
  ASSERT_TRUE(other.Held());
  TUiScript s;
  s.Key(kbEnter).Key(kbDown).Key(kbDown).Key(kbDown).Key(kbEnter);  // the password, "Редактор учащихся"
  s.Key(kbIns).Type("6B").Key(kbEnter).Check(
      [](const TUiScreen& screen) { EXPECT_TRUE(screen.Shows("Файл Class.dat сейчас занят другой программой.")); });
  s.Key(kbEsc).Check([](const TUiScreen& screen) {
    EXPECT_TRUE(screen.Shows("Изменение не сохранено: файл списка занят другой программой"));
  });
  s.Key(kbEnter).Key(kbEsc);
  Leave(s);
  ASSERT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
  EXPECT_EQ(h.Data().Read("Class.dat"), classes);
  EXPECT_FALSE(h.Data().Has("Clas2.dat"));
}

// The PC named to a second teacher is one that holds the bank now: an owner
// file a stopped program left never names one.
TEST(SharedFolder, TheEditorNamesOnlyAPcThatHoldsTheBank) {
  char host[256] = {};
  ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
  for (const bool live : {false, true}) {
    SCOPED_TRACE(live ? "another teacher edits" : "a stale owner file, the bank held by someone else");
    TZuntaHarness h;
    h.BuildSchool(kSchool);
    std::unique_ptr<OtherProgram> holder;
    platform::TDiskFolder otherPc(h.Data().Path());
    std::unique_ptr<bank::TBankEditing> teacher;
    if (live) {
      teacher = std::make_unique<bank::TBankEditing>(bank::TBankEditing::Take(otherPc));
      ASSERT_TRUE(teacher->Held());
    } else {
      h.Data().Write(bank::kBankOwnerFileName, "OLDPC\n0123456789abcdef");
      holder = std::make_unique<OtherProgram>(h.Data().Path(), std::string(bank::kBankLock),
                                              platform::TLockKind::kExclusive);
      ASSERT_TRUE(holder->Held());
    }
    TUiScript s;
    s.Key(kbEnter).Key(kbDown).Key(kbEnter).Check([&](const TUiScreen& screen) {
      EXPECT_TRUE(screen.Shows("Вопросы сейчас изменяет другой учитель"));
      EXPECT_FALSE(screen.Shows("OLDPC"));
      EXPECT_EQ(screen.Shows("компьютер " + std::string(host)), live);
    });
    s.Key(kbEnter);
    Leave(s);
    ASSERT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
  }
}

// No question of the teacher keeps a lock: while the deletion is asked and
// while the packed sizes are shown, a pupil's session may begin.
TEST(SharedFolder, NoTeachersQuestionHoldsOffAPupil) {
  TZuntaHarness h;
  h.BuildSchool(kSchool);
  h.Data().Write("Statist.prn", kSession);
  platform::TDiskFolder pupilsPc(h.Data().Path());
  const auto aSessionMayBegin = [&](const TUiScreen&) {
    EXPECT_NE(pupilsPc.Lock(session::kRunningSessionsLock, platform::TLockKind::kShared, platform::TLockWait::kTry),
              nullptr);
  };
  TUiScript s;
  s.Key(kbEnter);
  s.Key(kbDown).Key(kbDown).Key(kbDown).Key(kbDown).Key(kbDown).Key(kbEnter);  // "Удаление статистики"
  s.Check([](const TUiScreen& screen) {
     EXPECT_TRUE(screen.Shows("Действительно хотите удалить сведения о выполнении работ?"));
   }).Check(aSessionMayBegin);
  s.Key(kbEnter);                          // No
  s.Key(kbDown).Key(kbDown).Key(kbEnter);  // "Упаковка вопросов"
  s.Check([](const TUiScreen& screen) { EXPECT_TRUE(screen.Shows("Вопросы упакованы.")); }).Check(aSessionMayBegin);
  s.Key(kbEnter);
  Leave(s);
  ASSERT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
  EXPECT_EQ(h.Data().Read("Statist.prn"), kSession);
}

// A folder in the lock file's place: the teacher and the pupil are told at
// start; nothing in the folder changes; the pupil's result waits on the PC
// and reaches the log, once, when the lock file works again.
TEST(SharedFolder, ALockFileReplacedByAFolderStopsEveryWriteAndSaysSo) {
  TZuntaHarness h;
  h.BuildSchool(kSchool);
  const std::string classes = h.Data().Read("Class.dat");
  std::filesystem::remove(h.Data() / platform::TDiskFolder::kLockFileName);
  std::filesystem::create_directory(h.Data() / platform::TDiskFolder::kLockFileName);
  const auto toldAtStart = [](const char* who) {
    return [who](const TUiScreen& screen) {
      EXPECT_TRUE(screen.Shows("На месте файла блокировок .zunta.lock в папке данных стоит папка")) << who;
    };
  };

  TUiScript teacher;
  teacher.Check(toldAtStart("teacher"))
      .Check([](const TUiScreen& screen) { EXPECT_TRUE(screen.Shows("данные в папке не изменяются")); })
      .Key(kbEnter)
      .Key(kbEnter)
      .Key(kbDown)
      .Key(kbDown)
      .Key(kbDown)
      .Key(kbEnter);
  teacher.Key(kbIns).Type("6B").Key(kbEnter).Check(
      [](const TUiScreen& screen) { EXPECT_TRUE(screen.Shows("не работают блокировки")); });
  teacher.Key(kbEnter).Key(kbEsc);
  Leave(teacher);
  ASSERT_EQ(h.Run(std::move(teacher), {"/T"}).exitCode, 0);
  EXPECT_EQ(h.Data().Read("Class.dat"), classes);

  TUiScript pupil;
  pupil.Check(toldAtStart("pupil"))
      .Check(
          [](const TUiScreen& screen) { EXPECT_TRUE(screen.Shows("Результаты работы сохранятся на этом компьютере")); })
      .Key(kbEnter);
  TakeTheTest(pupil).Check([](const TUiScreen& screen) {
    EXPECT_TRUE(screen.Shows("Результат сохранён, но в журнал результатов пока не записан"));
  });
  pupil.Key(kbEnter);
  Leave(pupil);
  ASSERT_EQ(h.Run(std::move(pupil)).exitCode, 0);
  EXPECT_FALSE(h.Data().Has("Statist.prn"));
  EXPECT_TRUE(Journals(h.Data()).empty());
  EXPECT_EQ(Journals(h.LocalJournals()).size(), 1u);

  std::filesystem::remove(h.Data() / platform::TDiskFolder::kLockFileName);
  TUiScript next;
  Leave(next);
  ASSERT_EQ(h.Run(std::move(next)).exitCode, 0);
  EXPECT_EQ(h.Data().Read("Statist.prn"), kSession);
  EXPECT_TRUE(Journals(h.LocalJournals()).empty());
}

// The temporaries of the bank owner file's rewrites are tidied at start
// like those of the data files: an old one goes, one under way stays.
TEST(SharedFolder, StaleTemporariesOfTheBankOwnerFileAreRemoved) {
  TZuntaHarness h;
  h.Data().Write("..zunta.bank-owner.123.tmp", "half");
  h.Data().Write("..zunta.bank-owner.456.tmp", "under way");
  std::filesystem::last_write_time(h.Data() / "..zunta.bank-owner.123.tmp",
                                   std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
  TUiScript s;
  Leave(s);
  ASSERT_EQ(h.Run(std::move(s)).exitCode, 0);
  EXPECT_FALSE(h.Data().Has("..zunta.bank-owner.123.tmp"));
  EXPECT_TRUE(h.Data().Has("..zunta.bank-owner.456.tmp"));
}
