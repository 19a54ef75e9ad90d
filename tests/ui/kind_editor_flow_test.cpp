// The item editor with the new kinds of items, through the real event loop:
// each kind chosen in the kind prompt, its parts and options typed, saved
// into the bytes the layouts give and the definition in the side file, and
// shown again as typed when the item is opened anew.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "support/layout_bytes.h"
#include "toolkit/headless/ui_screen.h"
#include "ui/ui_checks.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

// The chosen button (from 0) of each radio group of the modal view.
std::vector<int> Choices(const TUiScreen& screen) {
  std::vector<int> chosen;
  const std::function<void(const TViewInfo&)> walk = [&](const TViewInfo& view) {
    if (view.Role == "radio") chosen.push_back(view.Selected);
    for (const auto& child : view.Children) walk(child);
  };
  walk(screen.Modal());
  return chosen;
}

// Teacher mode, "~Р~едактор вопросов", test 1.
TUiScript& OpenEditor(TUiScript& s) { return s.Key(kbEnter).Key(kbDown).Key(kbEnter).Type("1").Key(kbEnter); }
// From an editor: the editor menu's "~В~ыход", then the main menu's exit.
TUiScript& Leave(TUiScript& s) { return s.Key(kbEsc).Type("В").Key(kbEnd).Key(kbEnter); }

std::string IdTextAt(const std::string& index, std::size_t record) {
  std::uint64_t id = 0;
  for (int b = 7; b >= 0; --b)
    id = id << 8 | static_cast<unsigned char>(index[19 * record + 11 + static_cast<std::size_t>(b)]);
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(id));
  return text;
}

struct TKindCase {
  const char* name;
  int downs;                                // in the kind prompt, from "Выбор ответа"
  std::vector<std::string> lines;           // typed into the parts, Enter between
  std::function<void(TUiScript&)> options;  // from the parts memo
  bool choice;                              // stored as a choice item, else a fixed-answer one
  std::string stored;                       // its answers text or answer (UTF-8)
  std::string definition;                   // the side file's object
  std::string shownAgain;                   // the parts memo when opened again
  std::vector<int> choices;                 // the radio groups then
};

std::vector<TKindCase> KindCases() {
  return {
      {"several",
       2,
       {"+2", "3", "+4"},
       [](TUiScript& s) { s.Key(kbTab).Key(kbDown); },
       true,
       "+2\r\n3\r\n4",
       R"({"kind":"several","variants":[{"text":"2","right":true},{"text":"3"},{"text":"4","right":true}],"scoring":"partial"})",
       "+2\r\n3\r\n+4",
       {1}},
      {"typed answers",
       3,
       {"Москва", " Moscow "},
       [](TUiScript& s) { s.Key(kbTab).Key(kbTab).Key(kbTab).Key(kbDown); },
       false,
       "Москва",
       R"({"kind":"answers","answers":["Москва","Moscow"],"ignore_case":true,"ignore_blanks":true,"yo_as_e":true})",
       "Москва\r\nMoscow",
       {0, 0, 1}},
      {"number",
       4,
       {"3,14:0,01"},
       [](TUiScript&) {},
       false,
       "3,14",
       R"({"kind":"number","value":"3.14","tolerance":"0.01"})",
       "3,14:0,01",
       {}},
      {"number range",
       4,
       {"1..5"},
       [](TUiScript&) {},
       false,
       "3",
       R"({"kind":"number","from":"1","to":"5"})",
       "1..5",
       {}},
      {"ordering",
       5,
       {"раз", "два", "три"},
       [](TUiScript&) {},
       true,
       "+раз, два, три\r\nтри, два, раз\r\nдва, три, раз",
       R"({"kind":"ordering","variants":["раз","два","три"],"scoring":"all"})",
       "раз\r\nдва\r\nтри",
       {0}},
      {"matching",
       6,
       {"a -> 1", "b->2"},
       [](TUiScript&) {},
       true,
       "+a - 1; b - 2\r\na - 2; b - 1",
       R"({"kind":"matching","pairs":[{"left":"a","right":"1"},{"left":"b","right":"2"}],"scoring":"partial"})",
       "a -> 1\r\nb -> 2",
       {1}},
  };
}

}  // namespace

TEST(KindEditorFlow, EachKindIsStoredAsItsOldItemWithItsDefinitionAndShownAgainAsTyped) {
  for (const TKindCase& c : KindCases()) {
    SCOPED_TRACE(c.name);
    TZuntaHarness h;
    TUiScript s;
    OpenEditor(s);
    for (int i = 0; i < c.downs; ++i) s.Key(kbDown);
    s.Key(kbEnter).Type("Q").Key(kbTab);
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      if (i) s.Key(kbEnter);
      s.Type(c.lines[i]);
    }
    c.options(s);
    s.Check([&](const TUiScreen& screen) {
      const std::filesystem::path folder = std::filesystem::path(ZUNTA_BINARY_DIR) / "pictures";
      std::filesystem::create_directories(folder);
      EXPECT_TRUE(screen.SavePng(folder / (std::string("kind_editor_") + c.name + ".png")));
    });
    s.Key(kbF2).Type("2").Key(kbEnter).Key(kbEsc);
    Leave(s);
    TZuntaRun run = h.Run(std::move(s), {"/T"});
    ASSERT_EQ(run.exitCode, 0) << run.failure;

    const std::string stored = Cp866(c.stored);
    const std::string texts = TextBlock("Q") + (c.choice ? TextBlock(stored) : AnswerString(stored));
    EXPECT_EQ(h.Data().Read("VOData.Dat"), texts);
    const std::string index = h.Data().Read("Indexes.Dat");
    ASSERT_EQ(index.size(), 19u);
    EXPECT_EQ(index.substr(0, 11), IndexRecord(1, c.choice ? 1 : 2, 2, 0, 3).substr(0, 11));
    const std::string id = IdTextAt(index, 0);
    EXPECT_NE(id, "0000000000000000");
    const auto side = nlohmann::json::parse(h.Data().Read("Test001.jsn"));
    EXPECT_EQ(side["items"][id], nlohmann::json::parse(c.definition));

    // Opened again: the parts as typed, the options as chosen.
    std::vector<std::string> memos;
    std::vector<int> choices;
    TUiScript again;
    OpenEditor(again).Check([&](const TUiScreen& screen) {
      memos = Memos(screen);
      choices = Choices(screen);
    });
    Leave(again);
    run = h.Run(std::move(again), {"/T"});
    ASSERT_EQ(run.exitCode, 0) << run.failure;
    EXPECT_EQ(memos, (std::vector<std::string>{"Q", c.shownAgain}));
    EXPECT_EQ(choices, c.choices);
  }
}

TEST(KindEditorFlow, PartsThatMakeNoItemOfTheKindAreSaidAndNothingIsStored) {
  TZuntaHarness h;
  bool said = false;
  TUiScript s;
  OpenEditor(s).Key(kbDown).Key(kbDown).Key(kbEnter).Type("Q").Key(kbTab).Type("2").Key(kbEnter).Type("3");
  s.Key(kbF2).Check(
      [&](const TUiScreen& screen) { said = screen.Shows("Вопрос не сохранён: нет ни одного верного варианта."); });
  s.Key(kbEnter).Key(kbEsc).Type("В").Key(kbRight).Key(kbEnter);  // leave, "Нет" to saving
  s.Key(kbEnd).Key(kbEnter);
  const TZuntaRun run = h.Run(std::move(s), {"/T"});
  ASSERT_EQ(run.exitCode, 0) << run.failure;
  EXPECT_TRUE(said);
  EXPECT_FALSE(h.Data().Has("VOData.Dat") && !h.Data().Read("VOData.Dat").empty());
  EXPECT_FALSE(h.Data().Has("Test001.jsn"));
}
