// The teacher's view of a running lab ("Наблюдение"): pupils' programs in
// child processes stop in the middle of their sessions while the teacher's
// zunta watches the shared folder; one of them is killed, the others go on
// and finish.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/session/session_journal.h"
#include "datatool/sample_school.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"
#include "support/other_program.h"
#include "support/temp_folder.h"
#include "ui/ui_checks.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

constexpr int kPupils = 3;
constexpr int kKilled = 1;  // P1's program dies in the middle of its session

// Class 5A of three pupils; test 1, "Дроби", 20 minutes: three choice items
// of one point each, "Yes" right.
std::string School() {
  std::string school = "class 5A\n";
  for (int i = 0; i < kPupils; ++i) school += "pupil P" + std::to_string(i) + "\n";
  school += "test 1\n";
  for (int item = 1; item <= 3; ++item)
    school += "choice 1\nQuestion " + std::to_string(item) + "\nanswers\n+Yes\nNo\nend\n";
  return school;
}
constexpr std::string_view kSettings = R"({"format":1,"settings":{"title":"Дроби","time_limit_minutes":20}})";

// A pair of pipes between the test and one pupil's program: the pupil says
// when it has answered the first item, then waits to be let go on.
struct TPause {
  int Ready[2] = {-1, -1};
  int Go[2] = {-1, -1};
  TPause() {
    if (pipe(Ready) != 0 || pipe(Go) != 0) ADD_FAILURE() << "no pipes";
  }
  void Arrive() const {
    char c = 'r';
    if (write(Ready[1], &c, 1) != 1 || read(Go[0], &c, 1) != 1) std::_Exit(3);
  }
  bool Arrived() const {
    char c = 0;
    return read(Ready[0], &c, 1) == 1;
  }
  void LetGo() const {
    const char c = 'g';
    EXPECT_EQ(write(Go[1], &c, 1), 1);
  }
};

// Pupil `i`'s zunta: answers the first item right, pauses, then answers the
// other two right and leaves.
int PupilRun(const std::filesystem::path& shared, int i, const TPause& pause) {
  platform::TDiskFolder folder(shared);
  TZuntaHarness h;
  h.UseFolder(folder);
  TUiScript s;
  s.Key(kbEnter).Key(kbEnter);                    // main menu, class
  Pick(s, "P" + std::to_string(i)).Key(kbEnter);  // the pupil, test 1
  for (int item = 0; item < 3; ++item) {
    Pick(s, "Yes").Key(kbEnter);  // the answer, "Правильно"
    if (item == 0) s.Check([&pause](const TUiScreen&) { pause.Arrive(); });
  }
  s.Key(kbEnter);  // the mark
  s.Key(kbEnd).Key(kbEnter);
  const TZuntaRun run = h.Run(std::move(s));
  return run.exitCode == 0 && run.scriptFinished ? 0 : 1;
}

// The screen's line that holds `utf8`, or "".
std::string LineWith(const TUiScreen& screen, std::string_view utf8) {
  for (const std::string& line : screen.TextLines())
    if (line.find(utf8) != std::string::npos) return line;
  return {};
}

// Each file of the folder with its size and time of change.
std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> Snapshot(
    const std::filesystem::path& path) {
  std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> files;
  for (const auto& entry : std::filesystem::directory_iterator(path))
    files[entry.path().filename().string()] = {entry.is_regular_file() ? entry.file_size() : 0,
                                               entry.last_write_time()};
  return files;
}

}  // namespace

TEST(MonitorFlow, TheTeacherWatchesSessionsRunStopAndEnd) {
  TempFolder shared;
  platform::TDiskFolder folder(shared.Path());
  std::string error;
  ASSERT_TRUE(BuildSampleSchool(School(), folder, error)) << error;
  shared.Write("Test001.jsn", kSettings);

  // A killed pupil's program leaves its temporary folders inside this one.
  const TempFolder childTemporaries;
  std::vector<TPause> pauses(kPupils);
  std::vector<pid_t> pupils;
  for (int i = 0; i < kPupils; ++i)
    pupils.push_back(Spawn([&, i] {
      ::setenv("TMPDIR", childTemporaries.Path().c_str(), 1);
      return PupilRun(shared.Path(), i, pauses[static_cast<std::size_t>(i)]);
    }));
  for (const TPause& pause : pauses) ASSERT_TRUE(pause.Arrived());

  TZuntaHarness h;
  h.UseFolder(folder);
  TUiScript s;
  s.Key(kbEnter).Type("Н");  // the empty password, "~Н~аблюдение"
  s.Check([](const TUiScreen& screen) {
    EXPECT_EQ(screen.ModalTitle(), "Наблюдение за работой учеников");
    EXPECT_TRUE(screen.Shows("ПК       Ученик            Класс Контр.     Вопрос  Верно  Время   Ост."));
    for (int i = 0; i < kPupils; ++i) {
      const std::string row = LineWith(screen, "P" + std::to_string(i) + " ");
      EXPECT_NE(row.find("5A    1 Дроби    2/3     1/1"), std::string::npos) << row;
      EXPECT_EQ(row.find("стоп"), std::string::npos) << row;
    }
    EXPECT_TRUE(screen.Shows("Идёт сеансов: 3"));
    EXPECT_FALSE(screen.Shows("остановились"));
    screen.SavePng(std::string(ZUNTA_BINARY_DIR) + "/monitor_running.png");
  });
  // P1's PC is switched off: its row says so at the next look.
  s.Check([&](const TUiScreen&) {
    ::kill(pupils[kKilled], SIGKILL);
    EXPECT_EQ(Outcome(pupils[kKilled]), 1000 + SIGKILL);
  });
  s.Wait(1000);
  s.Check([](const TUiScreen& screen) {
    EXPECT_NE(LineWith(screen, "P1 ").find("стоп"), std::string::npos);
    EXPECT_EQ(LineWith(screen, "P0 ").find("стоп"), std::string::npos);
    EXPECT_TRUE(screen.Shows("Идёт сеансов: 3, из них остановились: 1"));
  });
  s.Key(kbDown).Check([](const TUiScreen& screen) {
    EXPECT_TRUE(screen.Shows("программа остановилась; сеанс примет следующий запуск zunta."));
  });
  // Enter on P0's session: its answers so far, as the session view shows them.
  s.Key(kbUp).Key(kbEnter).Check([](const TUiScreen& screen) {
    EXPECT_TRUE(screen.Shows("P0"));
    EXPECT_TRUE(screen.Shows("Вопрос  1    выполнен  ПРАВИЛЬНО"));
    EXPECT_TRUE(screen.Shows("Конец работы:  работа идёт"));
  });
  // Enter on the answer shows it whole, with the item as the bank holds it.
  s.Key(kbEnter).Check([](const TUiScreen& screen) {
    EXPECT_EQ(screen.ModalTitle(), "Вопрос 1");
    EXPECT_TRUE(screen.Shows("Question 1"));
    EXPECT_TRUE(screen.Shows("Правильный ответ: Yes"));
    EXPECT_TRUE(screen.Shows("Ответ ученика: правильный"));
  });
  s.Key(kbEnter);
  s.Key(kbEsc).Key(kbEnd).Key(kbEnter);
  // The others finish, and the first of them to end takes in the session of
  // the stopped program: all three move to the list of the last hour.
  s.Check([&](const TUiScreen& screen) {
    EXPECT_EQ(screen.ModalTitle(), "Наблюдение за работой учеников");
    for (int i = 0; i < kPupils; ++i)
      if (i != kKilled) {
        pauses[static_cast<std::size_t>(i)].LetGo();
        EXPECT_EQ(Outcome(pupils[static_cast<std::size_t>(i)]), 0) << i;
      }
  });
  s.Wait(1000);
  std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> before;
  s.Check([&](const TUiScreen& screen) {
    EXPECT_TRUE(screen.Shows("Сейчас никто не выполняет задания."));
    EXPECT_TRUE(screen.Shows("Идёт сеансов: 0"));
    EXPECT_NE(LineWith(screen, "P1 ").find("5A    1 Дроби   не закончена             верно 1 из 1"), std::string::npos);
    for (const char* pupil : {"P0 ", "P2 "}) {
      const std::string row = LineWith(screen, pupil);
      EXPECT_NE(row.find("5A    1 Дроби   отметка 5"), std::string::npos) << row;
      EXPECT_NE(row.find("верно 3 из 3"), std::string::npos) << row;
    }
    screen.SavePng(std::string(ZUNTA_BINARY_DIR) + "/monitor_ended.png");
    before = Snapshot(shared.Path());
  });
  // Looking writes nothing.
  s.Wait(3000).Check([&](const TUiScreen&) { EXPECT_EQ(Snapshot(shared.Path()), before); });
  s.Key(kbEsc).Key(kbEnd).Key(kbEnter);
  const TZuntaRun run = h.Run(std::move(s), {"/T"});
  EXPECT_EQ(run.exitCode, 0) << run.failure;
  EXPECT_TRUE(run.scriptFinished);
}
