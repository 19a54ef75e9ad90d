// The icon as the desktop shows it: a square of the requested size and
// nothing beyond, the desktop's pattern round a window with a blue title bar
// and a red letter that grows with the icon.
#include "packaging/icon/zunta_icon.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "toolkit/screen_buffer.h"

namespace {

struct TDrawnIcon {
  TScreenBuffer screen;  // black where nothing was drawn
  int size;
  explicit TDrawnIcon(int s) : size(s) {
    TCanvas canvas(screen);
    DrawZuntaIcon(canvas, size);
  }
};

// The rows from the topmost to the bottommost pixel of `color`.
int HeightOf(const TDrawnIcon& icon, std::uint8_t color) {
  int top = icon.size, bottom = -1;
  for (int y = 0; y < icon.size; ++y)
    for (int x = 0; x < icon.size; ++x)
      if (icon.screen.At(x, y) == color) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return bottom < top ? 0 : bottom - top + 1;
}

}  // namespace

TEST(ZuntaIcon, FillsExactlyItsSquareAtEverySize) {
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const TDrawnIcon icon(size);
    int uncovered = 0, outside = 0;
    for (int y = 0; y < size + 8; ++y)
      for (int x = 0; x < size + 8; ++x) {
        const bool inside = x < size && y < size;
        const bool drawn = icon.screen.At(x, y) != clBlack;
        if (inside && !drawn) ++uncovered;
        if (!inside && drawn) ++outside;
      }
    EXPECT_EQ(uncovered, 0) << size;
    EXPECT_EQ(outside, 0) << size;
  }
}

TEST(ZuntaIcon, ShowsTheDesktopTheTitleBarAndTheLetter) {
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const TDrawnIcon icon(size);
    // The desktop's checker pattern in the corners.
    for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
      const std::uint8_t corner = icon.screen.At(x, y);
      EXPECT_TRUE(corner == clBlue || corner == clLightBlue) << size << " at " << x << "," << y;
    }
    // The title bar: a blue band across the window near its top.
    const int barRow = size / 16 + size / 64 + 1;
    int blue = 0;
    for (int x = 0; x < size; ++x) blue += icon.screen.At(x, barRow) == clBlue;
    EXPECT_GE(blue, size / 2) << size;
    // The letter takes up at least a third of the height, and the window's
    // face is grey.
    EXPECT_GE(HeightOf(icon, clRed), size / 3) << size;
    EXPECT_GT(HeightOf(icon, clLightGray), size / 2) << size;
  }
}

TEST(ZuntaIcon, LargeIconsCarryTheNameInTheTitleBar) {
  for (const auto& [size, named] : {std::pair{64, false}, {128, true}, {256, true}}) {
    const TDrawnIcon icon(size);
    // White letters on the title bar, apart from the window's light border.
    const int border = std::max(1, size / 64);
    const int margin = std::max(1, size / 16);
    int white = 0;
    for (int y = margin + border; y < margin + border + size / 6; ++y)
      for (int x = margin + border; x < size - margin - border; ++x) white += icon.screen.At(x, y) == clWhite;
    EXPECT_EQ(white > 0, named) << size;
  }
}
