// The item views on the headless screen, given their item already read: what
// each ends with, and that an answer is handed on while the item is shown.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/commands.h"
#include "platform/cp866.h"
#include "session/choice_view.h"
#include "session/fixed_answer_view.h"
#include "session/message_view.h"
#include "support/temp_folder.h"
#include "support/toolkit_harness.h"

using testing_support::TempFolder;
using testing_support::TToolkitHarness;

namespace {

// The session menu answered at once with its abort choice; the others unused.
class TAbortingMenus : public TAppMenus {
 public:
  explicit TAbortingMenus(TProgram& program) : program_(program) {}
  void ShowSessionMenu() override { PostCommand(cmLeave); }
  void ShowEditorMenu() override {}
  void ShowStatisticsMenu(TStatisticsMenu /*menu*/) override {}
  void PostCommand(TCommand command) override { program_.PutEvent(TEvent::CommandEvent(command)); }

 private:
  TProgram& program_;
};

// Test 4: a message, a choice item, a second message; the views are shown
// on the harness's desktop.
struct TViewWorld {
  explicit TViewWorld(TUiScript script) : harness(std::move(script)) {
    for (const std::uint8_t kind : {bank::kMessageItem, bank::kChoiceItem, bank::kMessageItem})
      items.push_back(index.InsertRecord(std::make_unique<bank::TIndexRecord>(std::uint8_t{4}, kind), nullptr));
  }

  // Runs `view` and notes every answer handed on, with whether the view was
  // the modal view on the screen at that moment.
  TItemAnswer Run(TItemView& view) {
    view.OnAnswer = [this, &view](const TItemAnswer& answer) {
      handedOn.push_back(answer);
      shownWhenHandedOn = harness.program.TopModal() == &view;
    };
    harness.Exec(view);
    return view.Answer();
  }

  TToolkitHarness harness;
  TempFolder data;
  platform::TDiskFolder folder{data.Path()};
  platform::TRandom random{1};
  TModes modes;
  TCurrentSelection selection;
  people::TClassCollection classes;
  TPeopleContext people{folder, modes, selection, classes};
  bank::TItemIndex index;
  std::vector<bank::TIndexRecord*> items;
  TAbortingMenus menus{harness.program};
  session::TJournalTakeIn noTakeIn;
  side::TTestSideCache sides;
  TSessionContext context{.Program = harness.program,
                          .Menus = menus,
                          .Folder = folder,
                          .Clock = harness.clock,
                          .Random = random,
                          .Modes = modes,
                          .Selection = selection,
                          .Index = index,
                          .People = people,
                          .JournalTakeIn = noTakeIn,
                          .Sides = sides};
  std::vector<TItemAnswer> handedOn;
  bool shownWhenHandedOn = false;
};

// The answer lines A, B, C as a shuffling collection puts them, and where B
// landed.
std::pair<kit::TShuffledCollection, int> Lines(platform::TRandom& random) {
  kit::TShuffledCollection lines(random);
  for (const char* line : {"A", "B", "C"}) lines.Insert(line);
  int right = -1;
  for (std::size_t i = 0; i < lines.Count(); ++i)
    if (lines.At(i) == "B") right = static_cast<int>(i);
  return {std::move(lines), right};
}

// Down as often as it takes from the first line to `line`.
TUiScript& DownTo(TUiScript& script, int line) {
  for (int i = 0; i < line; ++i) script.Key(kbDown);
  return script;
}

}  // namespace

TEST(ChoiceView, TheMarkedLineIsRightAndAnyOtherWrongWithItsText) {
  for (const bool right : {true, false}) {
    platform::TRandom random{7};
    auto [lines, rightIndex] = Lines(random);
    const int chosen = right ? rightIndex : (rightIndex + 1) % 3;
    const std::string chosenText = lines.At(static_cast<std::size_t>(chosen));
    TUiScript script;
    std::vector<std::string> shown;
    script.Check([&](const TUiScreen& screen) {
      const TViewInfo modal = screen.Modal();
      if (const TViewInfo* list = FindView(modal, "list")) shown = list->Items;
    });
    DownTo(script, chosen).Key(kbEnter);
    TViewWorld w(std::move(script));
    TChoiceView view(w.context, *w.items[1], std::string("Что?"_cp), std::move(lines), rightIndex);
    const TItemAnswer answer = w.Run(view);

    EXPECT_EQ(answer.Outcome, right ? TItemOutcome::kRight : TItemOutcome::kWrong);
    EXPECT_EQ(answer.Text, chosenText);
    ASSERT_EQ(w.handedOn.size(), 1u);
    EXPECT_EQ(w.handedOn[0].Outcome, answer.Outcome);
    EXPECT_TRUE(w.shownWhenHandedOn);
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(view.Title(), std::string("Контрольная 4"_cp));
  }
}

TEST(ChoiceView, WithoutLinesEnterPassesTheItemOverUnscored) {
  TViewWorld w(TUiScript().Key(kbEnter));
  TChoiceView view(w.context, *w.items[1], "", kit::TShuffledCollection(w.random), -1);
  EXPECT_EQ(w.Run(view).Outcome, TItemOutcome::kRead);
  EXPECT_TRUE(w.handedOn.empty());
}

TEST(ChoiceView, PageUpGoesBackToTheMessageBefore) {
  TViewWorld w(TUiScript().Key(kbPgUp));
  auto [lines, rightIndex] = Lines(w.random);
  TChoiceView view(w.context, *w.items[1], "", std::move(lines), rightIndex);
  view.MayGoBack = true;  // the driver showed a message before it
  EXPECT_EQ(w.Run(view).Outcome, TItemOutcome::kPreviousItem);
  EXPECT_TRUE(w.handedOn.empty());
}

TEST(FixedAnswerView, TheTypedAnswerIsComparedLooselyAndGivenAsTyped) {
  struct Case {
    const char* typed;
    TItemOutcome expected;
  };
  for (const Case c : {Case{"  москва ", TItemOutcome::kRight}, Case{"Мос ква", TItemOutcome::kWrong}}) {
    // Enter on the empty line is ignored.
    TViewWorld w(TUiScript().Key(kbEnter).Type(c.typed).Key(kbEnter));
    TFixedAnswerView view(w.context, *w.items[1], "", std::string("Москва"_cp));
    const TItemAnswer answer = w.Run(view);
    EXPECT_EQ(answer.Outcome, c.expected) << c.typed;
    EXPECT_EQ(cp866::ToUtf8(answer.Text), c.typed);
    ASSERT_EQ(w.handedOn.size(), 1u) << c.typed;
    EXPECT_TRUE(w.shownWhenHandedOn) << c.typed;
  }
}

TEST(MessageView, EnterAndPageDownGoOnPageUpGoesBackOnlyToAMessage) {
  struct Case {
    const char* name;
    bool mayGoBack;  // the item shown before is a message
    TUiScript script;
    TItemOutcome expected;
  };
  Case cases[] = {
      {"Enter", false, TUiScript().Key(kbEnter), TItemOutcome::kRead},
      {"Page Down", false, TUiScript().Key(kbPgDn), TItemOutcome::kRead},
      {"Page Up after a message goes back", true, TUiScript().Key(kbPgUp), TItemOutcome::kPreviousItem},
      {"Page Up with no message before does nothing", false, TUiScript().Key(kbPgUp).Key(kbEnter), TItemOutcome::kRead},
      {"the session menu's abort", false, TUiScript().Key(kbEsc), TItemOutcome::kLeave},
  };
  for (auto& c : cases) {
    TViewWorld w(std::move(c.script));
    TMessageView view(w.context, *w.items[2], std::string("Читайте."_cp));
    view.MayGoBack = c.mayGoBack;
    EXPECT_EQ(w.Run(view).Outcome, c.expected) << c.name;
    EXPECT_TRUE(w.handedOn.empty()) << c.name;
    EXPECT_TRUE(w.harness.backend.Finished()) << c.name;
  }
}
