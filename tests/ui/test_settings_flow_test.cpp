// The settings of a test set in the item editor: the dialog shows what the
// side file holds and saves what is typed, every old file keeping its bytes;
// faults are named and nothing is saved; a damaged side file is shown, never
// written over.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/side/test_side_file.h"
#include "platform/cp866.h"
#include "ui/ui_checks.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

constexpr std::string_view kSchool = R"(class 5А
pupil Иванов
test 1
fixed 2
Q1
answer r
end
fixed 3
Q2
answer r
end
)";

// Teacher mode (the empty password), "~Р~едактор вопросов", test 1.
TUiScript OpenEditor() {
  TUiScript s;
  s.Key(kbEnter).Key(kbDown).Key(kbEnter).Type("1").Key(kbEnter);
  return s;
}

// From an editor: the editor menu's "~В~ыход", then the main menu's exit.
TUiScript& Leave(TUiScript& s) { return s.Key(kbEsc).Type("В").Key(kbEnd).Key(kbEnter); }

// The old program's files of the folder (every file but the test's side
// file and zunta's own hidden ones of a lab), with their bytes.
std::map<std::string, std::string> OldFiles(const TempFolder& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    const std::string name = entry.path().filename().string();
    if (name != "Test001.jsn" && !name.starts_with('.') && entry.is_regular_file()) files[name] = folder.Read(name);
  }
  return files;
}

// The texts of the dialog's input lines, in order, and its radio buttons' choices.
std::vector<std::string> Fields(const TUiScreen& screen) {
  std::vector<std::string> fields;
  const TViewInfo modal = screen.Modal();
  for (const TViewInfo& child : modal.Children) {
    if (child.Role == "input") fields.push_back(TextUtf8(child));
    if (child.Role == "radio") fields.push_back(std::to_string(child.Selected + 1));
  }
  return fields;
}

// Clears the focused line of a few characters.
TUiScript& Clear(TUiScript& s) { return s.Key(kbEnd).Key(kbBack).Key(kbBack).Key(kbBack); }

TEST(TestSettingsFlow, TheDialogShowsAndSavesTheSettingsAndTheOldFilesKeepTheirBytes) {
  TZuntaHarness h;
  h.BuildSchool(kSchool);
  h.Data().Write("Statist.prn", "");
  const std::map<std::string, std::string> before = OldFiles(h.Data());

  std::vector<std::string> status, shown, title;
  TUiScript s = OpenEditor();
  s.Check([&](const TUiScreen& screen) {
     const TViewInfo tree = screen.Tree();
     status = ItemsUtf8(*FindView(tree, "status"));
   })
      .Key(kbF9)
      .Check([&](const TUiScreen& screen) {
        shown = Fields(screen);
        title.push_back(screen.ModalTitle());
        EXPECT_TRUE(screen.SavePng(std::filesystem::path(ZUNTA_BINARY_DIR) / "test_settings_dialog.png"));
      })
      .Type("Дроби");
  Clear(s.Key(kbTab)).Type("20");
  Clear(s.Key(kbTab)).Type("1");
  Clear(s.Key(kbTab)).Type("3");
  s.Key(kbTab).Type("85").Key(kbTab).Type("65").Key(kbTab).Type("50");
  s.Key(kbTab).Type("5А");
  s.Key(kbTab).Key(kbDown).Key(kbTab).Key(kbDown).Key(kbEnter);  // random order, feedback at the end; saved
  Leave(s);
  const auto run = h.Run(std::move(s), {"/T"});
  ASSERT_EQ(run.exitCode, 0) << run.failure;
  EXPECT_EQ(status, (std::vector<std::string>{"F1-Помощь", "Esc-Меню", "F2-Сохранить", "F4-Рисунок", "F9-Настройки"}));
  EXPECT_EQ(title, std::vector<std::string>{"Настройки контрольной 1"});
  EXPECT_EQ(shown, (std::vector<std::string>{"", "0", "0", "0", "", "", "", "", "1", "1"}));
  EXPECT_EQ(OldFiles(h.Data()), before);

  side::TTestSettings expected;
  expected.Title = cp866::FromUtf8("Дроби");
  expected.TimeLimitMinutes = 20;
  expected.Pool = 1;
  expected.Attempts = 3;
  expected.Marks = side::TMarkThresholds{85, 65, 50};
  expected.Classes = {cp866::FromUtf8("5А")};
  expected.Order = side::TItemOrder::kRandom;
  expected.Feedback = side::TFeedback::kAtEnd;
  side::TSideFileRead read = side::ReadTestSideFile(h.Folder(), 1);
  ASSERT_EQ(read.State, side::TSideFileState::kRead) << cp866::ToUtf8(read.Message);
  EXPECT_EQ(read.File.Settings, expected);

  // A field of a later version, added by hand, stays through the next change,
  // made from the editor menu.
  std::string file = h.Data().Read("Test001.jsn");
  file.insert(file.find('{') + 1, R"("later": {"kept": true},)");
  h.Data().Write("Test001.jsn", file);
  shown.clear();
  TUiScript again = OpenEditor();
  again.Key(kbEsc).Type("к").Check([&](const TUiScreen& screen) { shown = Fields(screen); });
  Clear(Clear(again).Key(kbBack).Key(kbBack)).Type("Дроби 2");
  for (int i = 0; i < 4; ++i) again.Key(kbTab);
  Clear(again);  // no thresholds: the rounded rule
  again.Key(kbTab);
  Clear(again).Key(kbTab);
  Clear(again).Key(kbEnter);
  Leave(again);
  const auto againRun = h.Run(std::move(again), {"/T"});
  ASSERT_EQ(againRun.exitCode, 0) << againRun.failure;
  EXPECT_EQ(shown, (std::vector<std::string>{"Дроби", "20", "1", "3", "85", "65", "50", "5А", "2", "2"}));
  EXPECT_EQ(OldFiles(h.Data()), before);
  read = side::ReadTestSideFile(h.Folder(), 1);
  ASSERT_EQ(read.State, side::TSideFileState::kRead) << cp866::ToUtf8(read.Message);
  expected.Title = cp866::FromUtf8("Дроби 2");
  expected.Marks.reset();
  EXPECT_EQ(read.File.Settings, expected);
  EXPECT_NE(h.Data().Read("Test001.jsn").find(R"("kept": true)"), std::string::npos);
}

TEST(TestSettingsFlow, AFaultIsNamedAndNothingIsSaved) {
  struct TCase {
    const char* What;
    std::function<void(TUiScript&)> Type;  // from the title's field
    const char* Box;
  };
  const TCase cases[] = {
      {"one threshold of three", [](TUiScript& s) { s.Key(kbTab).Key(kbTab).Key(kbTab).Key(kbTab).Type("85"); },
       "Отметки: задайте все три порога или ни одного"},
      {"thresholds out of order",
       [](TUiScript& s) {
         s.Key(kbTab).Key(kbTab).Key(kbTab).Key(kbTab).Type("50").Key(kbTab).Type("65").Key(kbTab).Type("40");
       },
       "Отметки:"},
      {"a class the list lacks (a Latin A)",
       [](TUiScript& s) {
         for (int i = 0; i < 7; ++i) s.Key(kbTab);
         s.Type("5A");
       },
       "Классы: класса \"5A\" нет в списке классов"},
      {"a time beyond a day", [](TUiScript& s) { Clear(s.Key(kbTab)).Type("1441"); }, "Время:"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TZuntaHarness h;
    h.BuildSchool(kSchool);
    const std::map<std::string, std::string> before = OldFiles(h.Data());
    std::string box;
    bool dialogStayed = false;
    TUiScript s = OpenEditor();
    s.Key(kbF9);
    c.Type(s);
    s.Key(kbEnter)
        .Check([&](const TUiScreen& screen) {
          for (const std::string& line : screen.TextLines()) box += line + "\n";
        })
        .Key(kbEnter)
        .Check([&](const TUiScreen& screen) { dialogStayed = screen.ModalTitle() == "Настройки контрольной 1"; })
        .Key(kbEsc);
    Leave(s);
    ASSERT_EQ(h.Run(std::move(s), {"/T"}).exitCode, 0);
    EXPECT_NE(box.find(c.Box), std::string::npos) << box;
    EXPECT_TRUE(dialogStayed);
    EXPECT_FALSE(h.Data().Has("Test001.jsn"));
    EXPECT_EQ(OldFiles(h.Data()), before);
  }
}

TEST(TestSettingsFlow, ADamagedSideFileIsShownInTheEditorAndNeverWrittenOver) {
  TZuntaHarness h;
  h.BuildSchool(kSchool);
  const std::string damaged = "{\"format\": 1, \"settings\": {\"order\": \"shuffled\"}}\n";
  h.Data().Write("Test001.jsn", damaged);
  std::vector<std::string> boxes;
  const auto note = [&](const TUiScreen& screen) {
    std::string text;
    for (const std::string& line : screen.TextLines()) text += line + " ";
    boxes.push_back(text);
  };
  TUiScript s = OpenEditor();
  s.Check(note).Key(kbEnter).Key(kbF9).Check(note).Key(kbEnter);
  Leave(s);
  const auto run = h.Run(std::move(s), {"/T"});
  ASSERT_EQ(run.exitCode, 0) << run.failure;
  ASSERT_EQ(boxes.size(), 2u);
  for (const std::string& box : boxes) {
    EXPECT_NE(box.find("Test001.jsn"), std::string::npos) << box;
    EXPECT_NE(box.find("order"), std::string::npos) << box;
  }
  EXPECT_NE(boxes[0].find("Предупреждение"), std::string::npos) << boxes[0];
  EXPECT_EQ(boxes[1].find("Настройки контрольной"), std::string::npos) << "the dialog opened: " << boxes[1];
  EXPECT_EQ(h.Data().Read("Test001.jsn"), damaged);
}

}  // namespace
