// Deleting the statistics, a class and a pupil: each question opens on the
// button that keeps the data, and the statistics leave their copy behind.
#include <gtest/gtest.h>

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

// Every file of the folder with its bytes.
std::map<std::string, std::string> FolderBytes(const TempFolder& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    const std::string name = entry.path().filename().string();
    files[name] = folder.Read(name);
  }
  return files;
}

// A school with one class of three pupils and a log of one session.
void BuildSmallSchool(TZuntaHarness& h) {
  h.Data().Write("Class.dat", ClassRecord("5А"_cp, 1));
  h.Data().Write("Clas1.dat", PupilRecord("Сидоров"_cp) + PupilRecord("Иванов"_cp) + PupilRecord("Петров"_cp));
  h.Data().Write("Statist.prn", StartRecord("Иванов"_cp, "5А"_cp, 1, LogStamp(21, 12, 1997, 10, 30, 5)) +
                                    WrongRecord("12") + MarkRecord("1", LogStamp(21, 12, 1997, 10, 40, 0)));
}

// Teacher mode with the empty password, then the main menu's row `row` (from 0).
TUiScript& TeacherMenuItem(TUiScript& s, int downs) {
  s.Key(kbEnter);
  for (int i = 0; i < downs; ++i) s.Key(kbDown);
  return s.Key(kbEnter);
}
constexpr int kPupilEditorDowns = 3;
constexpr int kDeleteStatisticsDowns = 5;

// Main menu: "~В~ыход".
TUiScript& Leave(TUiScript& s) { return s.Key(kbEnd).Key(kbEnter); }

// Checks that the confirmation shows `lines` and has the focus on `keeper`.
void ExpectQuestion(TUiScript& s, std::vector<std::string> lines, std::string keeper, std::string picture = {}) {
  s.Check([lines, keeper, picture](const TUiScreen& screen) {
    EXPECT_EQ(screen.ModalTitle(), "Подтверждение");
    for (const auto& line : lines) EXPECT_TRUE(screen.Shows(line)) << line;
    const TViewInfo modal = screen.Modal();
    const TViewInfo* button = FindView(modal, "button", keeper);
    ASSERT_NE(button, nullptr) << keeper;
    EXPECT_TRUE(button->focused) << keeper;
    const TViewInfo* yes = FindView(modal, "button", "Да");
    ASSERT_NE(yes, nullptr);
    EXPECT_FALSE(yes->focused);
    if (!picture.empty()) {
      EXPECT_TRUE(screen.SavePng(std::filesystem::path(ZUNTA_BINARY_DIR) / picture));
    }
  });
}

}  // namespace

TEST(DeletionFlow, EachQuestionAnsweredByEnterAloneKeepsEveryByte) {
  struct Case {
    const char* name;
    // Up to the question, which is then answered by Enter; then back to the main menu.
    std::function<void(TUiScript&)> toQuestion;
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
    bool unreadable;
    const char* line;
  };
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
    s.Key(kbEnter).Key(kbEsc);
    Leave(s);
    const TZuntaRun run = h.Run(std::move(s), {"/T"});
    EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.failure;
    EXPECT_EQ(h.Data().Read("Class.dat"), ClassRecord("5А"_cp, 1)) << c.name;
  }
}
