#include "packaging/icon/zunta_icon.h"

#include <algorithm>
#include <string_view>

#include "toolkit/font.h"

namespace {

// The rows and columns of a glyph that hold ink.
struct TInk {
  int left = kCellWidth, top = kCellHeight, right = 0, bottom = 0;  // half-open
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

TInk InkOf(std::uint8_t code) {
  const std::uint8_t* rows = GlyphRows(code);
  TInk ink;
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x)
      if (rows[y] & (0x80 >> x)) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x + 1);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y + 1);
      }
  return ink;
}

// The ink of a glyph enlarged `scale` times, its top-left ink pixel at `at`.
void BigGlyph(TCanvas& canvas, TPoint at, std::uint8_t code, int scale, std::uint8_t color) {
  const std::uint8_t* rows = GlyphRows(code);
  const TInk ink = InkOf(code);
  for (int y = ink.top; y < ink.bottom; ++y)
    for (int x = ink.left; x < ink.right; ++x)
      if (rows[y] & (0x80 >> x)) {
        const int px = at.X + (x - ink.left) * scale, py = at.Y + (y - ink.top) * scale;
        canvas.Fill({px, py, px + scale, py + scale}, color);
      }
}

// The ink of a glyph enlarged as far as it fits into `box` with a margin
// of `margin` pixels, centred.
void FittedGlyph(TCanvas& canvas, const TRect& box, int margin, std::uint8_t code, std::uint8_t color) {
  const TInk ink = InkOf(code);
  const int scale =
      std::max(1, std::min((box.Width() - 2 * margin) / ink.Width(), (box.Height() - 2 * margin) / ink.Height()));
  const TPoint at{box.A.X + (box.Width() - ink.Width() * scale) / 2,
                  box.A.Y + (box.Height() - ink.Height() * scale) / 2};
  BigGlyph(canvas, at, code, scale, color);
}

// A text enlarged `scale` times, each cell scale * 8 pixels wide.
void BigText(TCanvas& canvas, TPoint at, std::string_view text, int scale, std::uint8_t color) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<std::uint8_t>(text[i]);
    const TInk ink = InkOf(code);
    const int cellLeft = at.X + static_cast<int>(i) * kCellWidth * scale;
    BigGlyph(canvas, {cellLeft + ink.left * scale, at.Y + ink.top * scale}, code, scale, color);
  }
}

}  // namespace

void DrawZuntaIcon(TCanvas& canvas, int size) {
  const TRect whole{0, 0, size, size};
  canvas.Pattern(whole, clBlue, clLightBlue);

  // The window, raised from the desktop.
  const int margin = std::max(1, size / 16);
  const int border = std::max(1, size / 64);
  const TRect window = whole.Grown(-margin, -margin);
  canvas.Panel(window, true, clLightGray, border);
  const TRect inside = window.Grown(-border, -border);

  // The title bar; from 128 pixels on it carries the program's name, as the
  // window titles do.
  const int titleHeight = std::max(2, size / 6);
  const TRect title{inside.A.X, inside.A.Y, inside.B.X, inside.A.Y + titleHeight};
  canvas.Fill(title, clBlue);
  if (size >= 128) {
    constexpr std::string_view kName = "ZUNTA";
    const int scale = size / 128;
    const int width = static_cast<int>(kName.size()) * kCellWidth * scale;
    const int top = title.A.Y + (titleHeight - kCellHeight * scale) / 2;
    BigText(canvas, {title.A.X + (title.Width() - width) / 2, top}, kName, scale, clWhite);
  }

  // The face: the letter as large as it fits; small icons need every pixel
  // of the face for it.
  const TRect face{inside.A.X, title.B.Y, inside.B.X, inside.B.Y};
  FittedGlyph(canvas, face, size >= 64 ? size / 16 : 0, 'Z', clRed);
}
