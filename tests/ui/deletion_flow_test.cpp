// Deleting the statistics, a class and a pupil: each question opens on the
// button that keeps the data, and the statistics leave their copy behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>

#include "platform/cp866.h"
#include "support/failing_folder.h"
#include "support/layout_bytes.h"
#include "ui/ui_checks.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

// Every data file of the folder with its bytes; the empty file the locks
// are taken on holds no data.
std::map<std::string, std::string> FolderBytes(const TempFolder& folder) {
  // Directory iteration has no fixed order, so the map's sorting by name is what makes two
  // snapshots comparable. An added, missing or changed file each makes the maps unequal.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    const std::string name = entry.path().filename().string();
    if (name == platform::TDiskFolder::kLockFileName) continue;
    files[name] = folder.Read(name);
  }
  return files;
}

// A school with one class of three pupils and a log of one session.
void BuildSmallSchool(TZuntaHarness& h) {
  h.Data().Write("Class.dat", ClassRecord("5А"_cp, 1));
  // Stored as Сидоров, Иванов, Петров, while the editor lists them as Иванов, Петров, Сидоров. One
  // Down from the top therefore reaches Петров, the third record of the file.
  h.Data().Write("Clas1.dat", PupilRecord("Сидоров"_cp) + PupilRecord("Иванов"_cp) + PupilRecord("Петров"_cp));
  h.Data().Write("Statist.prn", StartRecord("Иванов"_cp, "5А"_cp, 1, LogStamp(21, 12, 1997, 10, 30, 5)) +
                                    WrongRecord("12") + MarkRecord("1", LogStamp(21, 12, 1997, 10, 40, 0)));
}

// Teacher mode with the empty password, then the main menu's row `row` (from 0).
TUiScript& TeacherMenuItem(TUiScript& s, int downs) {
  // Keys are just queued here and take effect when the harness runs the script. Returning `s` lets
  // the caller go on with keys for the screen that opens.
  s.Key(kbEnter);
  for (int i = 0; i < downs; ++i) s.Key(kbDown);
  return s.Key(kbEnter);
}
// Both counts follow the order of the main menu's rows: 3 downs from the first row reach the
// fourth, 5 the sixth. A row added above them shifts these numbers.
constexpr int kPupilEditorDowns = 3;
constexpr int kDeleteStatisticsDowns = 5;

// Main menu: "~В~ыход".
TUiScript& Leave(TUiScript& s) { return s.Key(kbEnd).Key(kbEnter); }

// Checks that the confirmation shows `lines` and has the focus on `keeper`.
void ExpectQuestion(TUiScript& s, std::vector<std::string> lines, std::string keeper, std::string picture = {}) {
  // Captured by value because the check runs inside the harness's Run, after this function has
  // returned and its parameters are gone.
  s.Check([lines, keeper, picture](const TUiScreen& screen) {
    EXPECT_EQ(screen.ModalTitle(), "Подтверждение");
    for (const auto& line : lines) EXPECT_TRUE(screen.Shows(line)) << line;
    // Held in a local so that the view tree outlives the pointers FindView returns.
    const TViewInfo modal = screen.Modal();
    const TViewInfo* button = FindView(modal, "button", keeper);
    ASSERT_NE(button, nullptr) << keeper;
    EXPECT_TRUE(button->Focused) << keeper;
    const TViewInfo* yes = FindView(modal, "button", "Да");
    ASSERT_NE(yes, nullptr);
    EXPECT_FALSE(yes->Focused);
    if (!picture.empty()) {
      EXPECT_TRUE(screen.SavePng(std::filesystem::path(ZUNTA_BINARY_DIR) / picture));
    }
  });
}

}  // namespace

// Each case gets its own harness and snapshot, and its whole script is queued before the program
// starts. The final comparison covers every data file, so a side effect outside the file in
// question fails too.
TEST(DeletionFlow, EachQuestionAnsweredByEnterAloneKeepsEveryByte) {
  struct Case {
    const char* name;
    // Up to the question, which is then answered by Enter; then back to the main menu.
    std::function<void(TUiScript&)> toQuestion;
    // Leave works from the main menu, and the cases stop at different depths: the statistics
    // question needs no key, the class list one Esc, the pupil list two.
    std::function<void(TUiScript&)> back;
    std::vector<std::string> lines;
    std::string keeper;
    std::string picture;
  };
  const Case cases[] = {
      {"statistics",
       [](TUiScript& s) { TeacherMenuItem(s, kDeleteStatisticsDowns); },
       [](TUiScript&) {},
       {"Действительно хотите удалить сведения о выполнении работ?"},
       "Нет",
       "delete_statistics_question.png"},
      {"class",
       [](TUiScript& s) { TeacherMenuItem(s, kPupilEditorDowns).Key(kbDel); },
       [](TUiScript& s) {
         s.Check([](const TUiScreen& screen) { EXPECT_EQ(ListEntries(screen), std::vector<std::string>{"5А"}); });
         s.Key(kbEsc);
       },
       {"Действительно хотите удалить 5А?", "Вместе с классом будут удалены 3 ученика."},
       "Отмена",
       "delete_class_question.png"},
      {"pupil",
       [](TUiScript& s) { TeacherMenuItem(s, kPupilEditorDowns).Key(kbEnter).Key(kbDown).Key(kbDel); },
       [](TUiScript& s) {
         s.Check([](const TUiScreen& screen) {
           EXPECT_EQ(ListEntries(screen), (std::vector<std::string>{"Иванов", "Петров", "Сидоров"}));
           // Index 1 is Петров, the entry the question was about: refusing must leave the focus
           // there as well as the entry in the list.
           EXPECT_EQ(ListFocus(screen), 1);
         });
         s.Key(kbEsc).Key(kbEsc);
       },
       {"Действительно хотите удалить Петров?"},
       "Отмена",
       ""},
  };
  for (const auto& c : cases) {
    TZuntaHarness h;
    BuildSmallSchool(h);
    const auto before = FolderBytes(h.Data());
    TUiScript s;
    c.toQuestion(s);
    ExpectQuestion(s, c.lines, c.keeper, c.picture);
    s.Key(kbEnter);
    c.back(s);
    Leave(s);
    const TZuntaRun run = h.Run(std::move(s), {"/T"});
    EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.failure;
    EXPECT_EQ(FolderBytes(h.Data()), before) << c.name;
  }
}

TEST(DeletionFlow, AClassQuestionCountsThePupilsOfItsFile) {
  struct Case {
    const char* name;
    std::function<void(TZuntaHarness&)> pupils;
    // Separate from `pupils` because the file itself is written normally; the read error comes
    // from the FailingFolder wrapped around the harness's folder.
    bool unreadable;
    const char* line;
  };
  // The wording follows the number: one record gives "удалён 1 ученик", the three of the test
  // above "удалены 3 ученика". A missing file counts as an empty class, but an unreadable one must
  // not be passed off as empty.
  const Case cases[] = {
      {"one pupil", [](TZuntaHarness& h) { h.Data().Write("Clas1.dat", PupilRecord("Иванов"_cp)); }, false,
       "Вместе с классом будет удалён 1 ученик."},
      {"an empty file", [](TZuntaHarness& h) { h.Data().Write("Clas1.dat", ""); }, false, "Учеников в классе нет."},
      {"no file", [](TZuntaHarness&) {}, false, "Учеников в классе нет."},
      {"a file that cannot be read", [](TZuntaHarness& h) { h.Data().Write("Clas1.dat", PupilRecord("Иванов"_cp)); },
       true, "Список учеников класса прочитать нельзя;"},
  };
  for (const auto& c : cases) {
    TZuntaHarness h;
    h.Data().Write("Class.dat", ClassRecord("5А"_cp, 1));
    c.pupils(h);
    FailingFolder folder(h.Folder());
    if (c.unreadable) folder.FailReadsOf("Clas1.dat");
    h.UseFolder(folder);
    TUiScript s;
    TeacherMenuItem(s, kPupilEditorDowns).Key(kbDel);
    ExpectQuestion(s, {"Действительно хотите удалить 5А?", c.line}, "Отмена");
    // Enter presses the focused "Отмена", then Esc closes the class list so that Leave finds the
    // main menu.
    s.Key(kbEnter).Key(kbEsc);
    Leave(s);
    const TZuntaRun run = h.Run(std::move(s), {"/T"});
    EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.failure;
    EXPECT_EQ(h.Data().Read("Class.dat"), ClassRecord("5А"_cp, 1)) << c.name;
  }
}

namespace {

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  // lstat describes a symbolic link itself, not its target. The mask drops the file type and keeps
  // the permission, setuid, setgid and sticky bits. A missing file yields 0, which cannot equal
  // the 0660 expected below.
  return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// Teacher mode, "~У~даление статистики ", "Да", and out; `after` checks the
// screen that follows the answer.
TZuntaRun DeleteStatistics(TZuntaHarness& h, std::function<void(const TUiScreen&)> after = {}) {
  TUiScript s;
  // The question opens on "Нет", so Left is needed to reach "Да" before Enter.
  TeacherMenuItem(s, kDeleteStatisticsDowns).Key(kbLeft).Key(kbEnter);
  // The extra Enter closes a message box. Pass `after` just where a box follows the answer;
  // otherwise that Enter would go to the main menu and upset the rest of the script.
  if (after) s.Check(after).Key(kbEnter);
  Leave(s);
  return h.Run(std::move(s), {"/T"});
}

}  // namespace

TEST(DeletionFlow, DeletingTheStatisticsKeepsTheOldLogAsStatistBak) {
  TZuntaHarness h;
  BuildSmallSchool(h);
  const std::string firstLog = StartRecord("Иванов"_cp, "5А"_cp, 1, LogStamp(21, 12, 1997, 10, 30, 5)) +
                               WrongRecord("12") + MarkRecord("1", LogStamp(21, 12, 1997, 10, 40, 0));
  ASSERT_EQ(h.Data().Read("Statist.prn"), firstLog);
  // Set explicitly, since chmod is not subject to the umask. Both the emptied log and the copy
  // must end up with this mode.
  ASSERT_EQ(::chmod(h.Data().PathOf("Statist.prn").c_str(), 0660), 0);  // shared by the pupils' group
  auto others = FolderBytes(h.Data());
  // The log is taken out because it is meant to change; Statist.bak, which does not exist yet, is
  // taken out of the later snapshot. A leftover temporary file would stay there as an extra name.
  others.erase("Statist.prn");

  ASSERT_EQ(DeleteStatistics(h).exitCode, 0);
  EXPECT_EQ(h.Data().Read("Statist.prn"), "");
  EXPECT_EQ(h.Data().Read("Statist.bak"), firstLog);
  EXPECT_EQ(ModeOf(h.Data() / "Statist.prn"), 0660u);
  EXPECT_EQ(ModeOf(h.Data() / "Statist.bak"), 0660u) << "the copy is as private as the log";
  auto after = FolderBytes(h.Data());
  after.erase("Statist.prn");
  after.erase("Statist.bak");
  EXPECT_EQ(after, others) << "nothing else changes, and no temporary file is left";

  // The log is empty now: deleting again keeps the copy of the records.
  ASSERT_EQ(DeleteStatistics(h).exitCode, 0);
  EXPECT_EQ(h.Data().Read("Statist.bak"), firstLog);

  // A new log replaces the copy at the next deletion: one generation.
  const std::string secondLog = StartRecord("Петров"_cp, "5А"_cp, 2, LogStamp(22, 12, 1997, 9, 0, 0));
  h.Data().Write("Statist.prn", secondLog);
  ASSERT_EQ(DeleteStatistics(h).exitCode, 0);
  EXPECT_EQ(h.Data().Read("Statist.prn"), "");
  EXPECT_EQ(h.Data().Read("Statist.bak"), secondLog);
}

TEST(DeletionFlow, AStatisticsDeletionThatCannotBeDoneWholeIsReportedAndKeepsTheLog) {
  struct Case {
    const char* name;
    FailingFolder::Operation refused;
    const char* report;
  };
  const Case cases[] = {
      {"the copy cannot be written", FailingFolder::Operation::Copy,
       "Статистика не удалена: не удалось записать её копию Statist.bak."},
      {"the log cannot be replaced", FailingFolder::Operation::Replace,
       "Статистика не удалена: не удалось записать файл Statist.prn."},
  };
  for (const auto& c : cases) {
    TZuntaHarness h;
    BuildSmallSchool(h);
    const std::string log = h.Data().Read("Statist.prn");
    FailingFolder folder(h.Folder());
    folder.Refuse(c.refused);
    h.UseFolder(folder);
    // Starts false so that a run which never reaches the check also fails. Capturing by reference
    // is fine here, as DeleteStatistics finishes the run before it returns.
    bool reported = false;
    const TZuntaRun run = DeleteStatistics(
        h, [&](const TUiScreen& screen) { reported = screen.ModalTitle() == "Ошибка" && screen.Shows(c.report); });
    EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.failure;
    EXPECT_TRUE(reported) << c.name;
    EXPECT_EQ(h.Data().Read("Statist.prn"), log) << c.name;
  }
}

TEST(DeletionFlow, TheStatisticsReadOnlyTheLogNeverItsCopy) {
  // The results of class 5A in test 1 of the sample school, as the teacher sees them.
  auto results = [](TZuntaHarness& h) {
    // Filled by the check during Run. Were the check never reached, both first results would be
    // empty and the ASSERT_NE below would stop the test.
    std::vector<std::string> entries;
    TUiScript s;
    s.Key(kbEnter).Type("С");  // "~С~татистика"
    s.Key(kbEnter);            // 5А
    s.Key(kbEnter);            // test 1
    s.Check([&](const TUiScreen& screen) { entries = ListEntries(screen); });
    s.Key(kbEsc).Key(kbEnd).Key(kbEnter);  // the results' menu: "~В~ыход"
    s.Key(kbEsc).Key(kbEsc);
    Leave(s);
    // EXPECT, not ASSERT: a fatal assertion returns without a value, which a lambda returning a
    // vector does not allow.
    EXPECT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
    return entries;
  };
  TZuntaHarness fresh;
  fresh.BuildSchool("class 5А\npupil Иванов\ntest 1\nfixed 3\nQ\nanswer 10\nend\n");
  const auto withoutLog = results(fresh);

  TZuntaHarness h;
  h.BuildSchool("class 5А\npupil Иванов\ntest 1\nfixed 3\nQ\nanswer 10\nend\n");
  h.Data().Write("Statist.prn", StartRecord("Иванов"_cp, "5А"_cp, 1, LogStamp(21, 12, 1997, 10, 30, 5)) +
                                    WrongRecord("12") + MarkRecord("1", LogStamp(21, 12, 1997, 10, 40, 0)));
  const auto withLog = results(h);
  // Without this, the last comparison would hold even if the results never showed any session.
  ASSERT_NE(withLog, withoutLog) << "the session should show in the results";
  ASSERT_EQ(DeleteStatistics(h).exitCode, 0);
  // The copy has to exist by now, or equal results would prove nothing about its being ignored.
  ASSERT_TRUE(h.Data().Has("Statist.bak"));
  EXPECT_EQ(results(h), withoutLog);
}
