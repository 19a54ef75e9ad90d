// Views shown without a modal run of their own: drawn over the modal run they
// appear in, taken out again, and presented at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/toolkit_harness.h"
#include "toolkit/static_text.h"
#include "toolkit/window.h"

using testing_support::TToolkitHarness;

namespace {

// A window at a fixed place with one text on it.
std::unique_ptr<TDialog> TextWindow(const TRect& bounds, std::string text) {
  auto window = std::make_unique<TDialog>(bounds, "");
  window->Insert(std::make_unique<TStaticText>(TRect{4, 4, bounds.Width() - 8, 24}, std::move(text)));
  return window;
}

bool Shows(const std::vector<std::string>& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// A dialog over the middle of the desktop that, on F2, shows a small window
// over itself for as long as a box runs on top, then takes it away.
class TBusyDialog : public TDialog {
 public:
  TBusyDialog() : TDialog(TRect{100, 100, 540, 380}, "Busy") {
    Insert(std::make_unique<TStaticText>(TRect{20, 100, 400, 120}, "under the window"));
  }
  void HandleEvent(TEvent& event) override {
    if (event.IsKey(kbF2)) {
      ClearEvent(event);
      TGroup& desktop = Program()->Desktop();
      TView& shown = desktop.Insert(TextWindow({150, 180, 450, 260}, "over the dialog"));
      aboveModal = shown.AboveModal();
      Program()->PresentNow();
      TDialog box(TRect{400, 20, 600, 80}, "Box");
      desktop.ExecView(box);
      removed = desktop.RemoveView(shown);
      return;
    }
    TDialog::HandleEvent(event);
  }
  std::size_t aboveModal = 0;
  std::unique_ptr<TView> removed;
};

}  // namespace

TEST(Overlay, AWindowInsertedDuringAModalRunIsDrawnOverItUntilRemoved) {
  std::vector<std::string> during, after;
  std::string topTitle;
  TUiScript script;
  script.Key(kbF2)
      .Check([&](const TUiScreen& s) {
        during = s.TextLines();
        topTitle = s.ModalTitle();
      })
      .Key(kbEsc)  // the box
      .Check([&](const TUiScreen& s) { after = s.TextLines(); })
      .Key(kbEsc);
  TToolkitHarness h(std::move(script));
  TBusyDialog dialog;
  const std::size_t framesBefore = h.backend.FramesPresented();
  h.Exec(dialog);
  EXPECT_EQ(dialog.aboveModal, 1u);
  EXPECT_TRUE(Shows(during, "over the dialog"));
  EXPECT_FALSE(Shows(during, "under the window"));
  EXPECT_EQ(topTitle, "Box");  // the box still runs on top
  EXPECT_FALSE(Shows(after, "over the dialog"));
  EXPECT_TRUE(Shows(after, "under the window"));
  ASSERT_NE(dialog.removed, nullptr);
  EXPECT_EQ(dialog.removed->Owner(), nullptr);
  EXPECT_TRUE(h.program.Desktop().Children().empty());
  // PresentNow showed a frame of its own between the events.
  EXPECT_GE(h.backend.FramesPresented() - framesBefore, 4u);
}

TEST(Overlay, AWindowInsertedOutsideModalRunsStaysBelowThem) {
  std::vector<std::string> lines;
  TToolkitHarness h(TUiScript().Check([&](const TUiScreen& s) { lines = s.TextLines(); }).Key(kbEsc));
  TView& below = h.program.Desktop().Insert(TextWindow({150, 180, 450, 260}, "on the desktop"));
  EXPECT_EQ(below.AboveModal(), 0u);
  TBusyDialog dialog;
  h.Exec(dialog);
  EXPECT_FALSE(Shows(lines, "on the desktop"));
  EXPECT_TRUE(Shows(lines, "under the window"));
}

TEST(Overlay, RemovingAChildMovesTheFocusOn) {
  TGroup group({0, 0, 100, 100});
  auto selectable = [] {
    auto view = std::make_unique<TView>(TRect{0, 0, 10, 10});
    view->SetOptions(ofSelectable, true);
    return view;
  };
  TView& first = group.Insert(selectable());
  TView& second = group.Insert(selectable());
  TView other({0, 0, 1, 1});
  EXPECT_EQ(group.RemoveView(other), nullptr);
  EXPECT_EQ(group.Current(), &first);
  std::unique_ptr<TView> taken = group.RemoveView(first);
  EXPECT_EQ(taken.get(), &first);
  EXPECT_FALSE(taken->GetState(sfFocused));
  EXPECT_EQ(group.Current(), &second);
  EXPECT_TRUE(second.GetState(sfFocused));
  taken = group.RemoveView(second);
  EXPECT_EQ(group.Current(), nullptr);
  EXPECT_TRUE(group.Children().empty());
}

TEST(StaticText, WholeRowsGrowsAShortAreaDownwards) {
  struct Case {
    TRect area;
    int rows;
    TRect grown;
  };
  for (const Case c : {Case{{5, 13, 145, 22}, 1, {5, 13, 145, 29}}, Case{{0, 0, 50, 16}, 1, {0, 0, 50, 16}},
                       Case{{0, 0, 50, 40}, 1, {0, 0, 50, 40}}, Case{{0, 10, 50, 20}, 2, {0, 10, 50, 42}}})
    EXPECT_EQ(TStaticText::WholeRows(c.area, c.rows), c.grown);
}
