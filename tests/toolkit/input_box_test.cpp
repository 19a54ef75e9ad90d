/*
 * Checks how the sunken box and the sunken frame are drawn, and that neither takes the focus from
 * an input line. The first test samples border and inside pixels during a scripted run and
 * compares them after it; the second clicks on a box's border and then types. Rectangles are given
 * in the dialog's client coordinates and turned into screen pixels before sampling or clicking.
 */
#include "toolkit/input_box.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/toolkit_harness.h"
#include "toolkit/input_line.h"
#include "toolkit/program.h"
#include "toolkit/window.h"

using testing_support::ClientToScreen;
using testing_support::TToolkitHarness;

namespace {}  // namespace

TEST(InputBox, LoweredBordersAroundAFilledBoxAndAnOpenFrame) {
  TDialog dialog(TRect{100, 100, 500, 300}, "Boxes");
  const TRect boxBounds{155, 21, 240, 38}, frameBounds{10, 60, 200, 150};
  dialog.Insert(std::make_unique<TInputBox>(boxBounds));
  dialog.Insert(std::make_unique<TSunkenFrame>(frameBounds));
  struct TPixels {
    std::uint8_t topLeft, top, left, bottom, right, inside;
  } box{}, frame{};
  // Probes lie 20 pixels along and 5 down, away from the corners where dark and light edges meet.
  // B is exclusive, hence the -1 for the last row and column. The values follow the declaration
  // order of TPixels.
  const auto sample = [&](const TUiScreen& s, const TRect& r, TPixels& out) {
    const TPoint a = ClientToScreen(dialog, r.A), b = ClientToScreen(dialog, r.B);
    const auto at = [&](int x, int y) { return s.Buffer().At(x, y); };
    out = {at(a.X, a.Y),          at(a.X + 20, a.Y),    at(a.X, a.Y + 5),
           at(a.X + 20, b.Y - 1), at(b.X - 1, a.Y + 5), at(a.X + 20, a.Y + 5)};
  };
  std::vector<std::string> roles;
  TToolkitHarness h(TUiScript()
                        .Check([&](const TUiScreen& s) {
                          sample(s, boxBounds, box);
                          sample(s, frameBounds, frame);
                          // Children are listed in the order of insertion, which the comparison of
                          // roles relies on.
                          for (const auto& child : s.Modal().Children) roles.push_back(child.Role);
                        })
                        .Key(kbEsc));
  h.Exec(dialog);
  // Lowered: dark along the top and left, light along the bottom and right.
  EXPECT_EQ(box.topLeft, clDarkGray);
  EXPECT_EQ(box.top, clDarkGray);
  EXPECT_EQ(box.left, clDarkGray);
  EXPECT_EQ(box.bottom, clWhite);
  EXPECT_EQ(box.right, clWhite);
  EXPECT_EQ(box.inside, clWhite);  // the box is filled with the field colour
  EXPECT_EQ(frame.top, clDarkGray);
  EXPECT_EQ(frame.left, clDarkGray);
  EXPECT_EQ(frame.bottom, clWhite);
  EXPECT_EQ(frame.right, clWhite);
  EXPECT_EQ(frame.inside, clLightGray);  // the frame leaves the dialog face inside
  EXPECT_EQ(roles, (std::vector<std::string>{"box", "frame"}));
}

TEST(InputBox, BoxesTakeNoFocus) {
  TDialog dialog(TRect{100, 100, 500, 300}, "Boxes");
  auto& box = dialog.Insert(std::make_unique<TInputBox>(TRect{10, 10, 100, 30}));
  // Inserted after the box, so it lies on top and gets the clicks inside it. It starts at 11, one
  // pixel in, which leaves (10, 10) to the box's border.
  auto& line = dialog.Insert(std::make_unique<TInputLine>(TRect{11, 11, 99, 29}, 10));
  auto& frame = dialog.Insert(std::make_unique<TSunkenFrame>(TRect{10, 40, 100, 80}));
  // A click on the box's border, outside the line, leaves the focus on the line.
  TToolkitHarness h(TUiScript().Key(kbTab).Click(ClientToScreen(dialog, {10, 10})).Char('a').Key(kbEsc));
  h.Exec(dialog);
  EXPECT_FALSE(box.GetState(sfFocused));
  EXPECT_FALSE(frame.GetState(sfFocused));
  EXPECT_TRUE(line.GetState(sfFocused));
  // The 'a' typed after the click is the real proof: it still lands in the line.
  EXPECT_EQ(line.Text(), "a");
}
