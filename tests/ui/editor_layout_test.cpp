// The item editors as drawn: each control on the rectangle the layout
// gives, measured in the dialog's client area with W and H the dialog's own
// width and height; and the answer lines' cursor still drawn after their
// 74th character.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "toolkit/colors.h"
#include "toolkit/headless/ui_screen.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

// A dialog's client area begins below its 2-pixel border and 18-pixel title
// bar, and right of the border.
constexpr int kClientLeft = 2, kClientTop = 2 + 18;

struct TPlaced {
  std::string role;
  TRect bounds;  // in the client area
  bool operator==(const TPlaced&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TPlaced& p) {
  return out << p.role << " (" << p.bounds.A.X << ", " << p.bounds.A.Y << ", " << p.bounds.B.X << ", " << p.bounds.B.Y
             << ")";
}

TRect Shrunk(const TRect& r) { return {r.A.X + 1, r.A.Y + 1, r.B.X - 1, r.B.Y - 1}; }

std::string School() { return "test 1\nmessage\nM\nend\nchoice 2\nQ\nanswers\n+a\nend\nfixed 3\nQ\nanswer r\nend\n"; }

// Teacher mode (the empty password), "~Р~едактор вопросов", test 1, then
// `pageDowns` items on.
TUiScript OpenItem(int pageDowns) {
  TUiScript s;
  s.Key(kbEnter).Type("Р").Key(kbEnter).Type("1").Key(kbEnter);
  for (int i = 0; i < pageDowns; ++i) s.Key(kbPgDn);
  return s;
}

TUiScript& LeaveEditor(TUiScript& s) { return s.Key(kbEsc).Type("В").Key(kbEnd).Key(kbEnter); }

}  // namespace

TEST(EditorLayout, TheControlsStandOnTheLayoutsRectanglesOfTheDialogsWidthAndHeight) {
  struct TEditorCase {
    const char* name;
    int pageDowns;
    int bottomCut;  // the dialog ends this far above the desktop's bottom
    std::function<std::vector<TPlaced>(int w, int h)> layout;
  };
  const TEditorCase editors[] = {
      {"message", 0, 3,
       [](int w, int h) {
         const TRect box{10, 10, w - 20, h - 45};
         return std::vector<TPlaced>{{"box", box}, {"memo", Shrunk(box)}};
       }},
      {"choice", 1, 3,
       [](int w, int h) {
         const TRect content{10, 14, w - 20, 250}, variants{10, 274, w - 20, h - 35};
         return std::vector<TPlaced>{
             {"box", content},
             {"memo", Shrunk(content)},
             {"label", {w / 2 - 75, 1, w / 2 + 75, 14}},
             {"box", variants},
             {"memo", Shrunk(variants)},
             // One row taller upwards than the layout's (261), for the
             // quotes above the descenders.
             {"label", {w / 2 - 230, 260, w / 2 + 230, 274}},
         };
       }},
      {"fixed answer", 2, 5,
       [](int w, int h) {
         const TRect content{10, 14, w - 20, h - 70};
         // The answer's box is the layout's (16, H-50, W-26, H-35) grown to a
         // row of text and its border (2 pixels up, 3 down, 1 right), so that
         // no letter loses its descender and all 74 characters show; its
         // label moves up with it.
         const TRect answer{16, h - 52, w - 25, h - 32};
         return std::vector<TPlaced>{
             {"box", content}, {"memo", Shrunk(content)}, {"label", {w / 2 - 75, 1, w / 2 + 75, 14}},
             {"box", answer},  {"input", Shrunk(answer)}, {"label", {w / 2 - 22, h - 66, w / 2 + 22, h - 53}},
         };
       }},
  };
  for (const TEditorCase& c : editors) {
    SCOPED_TRACE(c.name);
    TZuntaHarness h;
    h.BuildSchool(School());
    TRect desktop{}, dialog{};
    std::vector<TPlaced> placed;
    TUiScript s = OpenItem(c.pageDowns);
    s.Check([&](const TUiScreen& screen) {
      const TViewInfo tree = screen.Tree();
      const TViewInfo* desk = FindView(tree, "desktop");
      ASSERT_NE(desk, nullptr);
      desktop = desk->Bounds;
      const TViewInfo modal = screen.Modal();
      dialog = modal.Bounds;
      for (const TViewInfo& child : modal.Children) {
        const TPoint origin{dialog.A.X + kClientLeft, dialog.A.Y + kClientTop};
        placed.push_back({child.Role,
                          {child.Bounds.A.X - origin.X, child.Bounds.A.Y - origin.Y, child.Bounds.B.X - origin.X,
                           child.Bounds.B.Y - origin.Y}});
      }
    });
    LeaveEditor(s);
    const TZuntaRun run = h.Run(std::move(s), {"/T"});
    ASSERT_EQ(run.exitCode, 0) << run.failure;
    EXPECT_EQ(dialog, (TRect{desktop.A.X, desktop.A.Y, desktop.B.X, desktop.B.Y - c.bottomCut}));
    EXPECT_EQ(placed, c.layout(dialog.Width(), dialog.Height()));
  }
}

// After 74 characters, the most an answer takes, the cursor still shows, at
// the end of the line, in the editor's answer line and in the line a pupil
// types the answer in; and the editor's line shows all 74 characters.
TEST(EditorLayout, TheAnswerLinesShowTheirCursorAfterTheSeventyFourthCharacter) {
  const std::string answer = "b" + std::string(73, 'a');
  struct TLineCase {
    const char* name;
    TUiScript reach;
    bool showsAll;
  };
  TUiScript editor = OpenItem(2);
  editor.Key(kbTab).Key(kbEnd).Key(kbBack);  // the answer line, emptied
  TUiScript view;
  // Teacher mode's trial of test 1: the message, the right variant and its box.
  view.Key(kbEnter).Key(kbEnter).Key(kbEnter).Key(kbEnter).Key(kbEnter).Key(kbEnter);
  TLineCase cases[] = {{"the editor", editor, true}, {"the item view", view, false}};
  for (TLineCase& c : cases) {
    SCOPED_TRACE(c.name);
    TZuntaHarness h;
    h.BuildSchool(School());
    int caretX = -1;
    TRect line{};
    bool showsAll = false;
    TUiScript s = c.reach;
    s.Type(answer).Check([&](const TUiScreen& screen) {
      const TViewInfo modal = screen.Modal();
      const TViewInfo* input = FindView(modal, "input");
      ASSERT_NE(input, nullptr);
      EXPECT_EQ(TextUtf8(*input), answer);
      line = input->Bounds;
      showsAll = screen.Shows(answer);
      // The cursor: a column of text colour down the whole row of text,
      // which no letter a or b fills.
      for (int x = line.A.X; x < line.B.X; ++x) {
        bool filled = true;
        for (int y = line.A.Y + 1; y < line.A.Y + 1 + kCellHeight; ++y)
          filled = filled && screen.Buffer().At(x, y) == clBlack;
        if (filled) caretX = x;
      }
    });
    h.AllowLeftoverSteps();  // the run ends here, in the middle of an item
    h.Run(std::move(s), {"/T"});
    EXPECT_GE(caretX, line.B.X - kCellWidth * 2) << "the cursor is not drawn at the end of the line";
    EXPECT_LT(caretX, line.B.X);
    if (c.showsAll) {
      EXPECT_TRUE(showsAll);
    }
  }
}
