#include "toolkit/canvas.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "toolkit/font.h"

TCanvas::TCanvas(TScreenBuffer& screen) : screen_(&screen), origin_{0, 0}, clip_{0, 0, kScreenWidth, kScreenHeight} {}

TCanvas TCanvas::Sub(const TRect& area) const {
  const TRect screenArea = area.Moved(origin_);
  return TCanvas(*screen_, screenArea.A, clip_.Intersected(screenArea));
}

void TCanvas::Pixel(int x, int y, std::uint8_t color) {
  const TPoint p{x + origin_.X, y + origin_.Y};
  if (clip_.Contains(p)) screen_->Row(p.Y)[p.X] = color;
}

void TCanvas::Fill(const TRect& area, std::uint8_t color) {
  const TRect r = area.Moved(origin_).Intersected(clip_);
  if (r.Empty()) return;
  for (int y = r.A.Y; y < r.B.Y; ++y) {
    std::uint8_t* row = screen_->Row(y);
    std::fill(row + r.A.X, row + r.B.X, color);
  }
  screen_->NoteCovered(r);
}

void TCanvas::TrueColors(TPoint at, int width, int height, const std::uint32_t* pixels) {
  const TRect block{at.X, at.Y, at.X + width, at.Y + height};
  const TRect r = block.Moved(origin_).Intersected(clip_);
  if (r.Empty()) return;
  const TPoint corner{at.X + origin_.X, at.Y + origin_.Y};
  for (int y = r.A.Y; y < r.B.Y; ++y) {
    const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y - corner.Y) * width;
    for (int x = r.A.X; x < r.B.X; ++x) screen_->SetTrueColor(x, y, row[x - corner.X]);
  }
  screen_->NoteCovered(r);
}

void TCanvas::HLine(int x1, int x2, int y, std::uint8_t color) {
  if (x1 > x2) std::swap(x1, x2);
  Fill({x1, y, x2 + 1, y + 1}, color);
}

void TCanvas::VLine(int x, int y1, int y2, std::uint8_t color) {
  if (y1 > y2) std::swap(y1, y2);
  Fill({x, y1, x + 1, y2 + 1}, color);
}

void TCanvas::Line(TPoint from, TPoint to, std::uint8_t color) {
  const int dx = std::abs(to.X - from.X), sx = from.X < to.X ? 1 : -1;
  const int dy = -std::abs(to.Y - from.Y), sy = from.Y < to.Y ? 1 : -1;
  int error = dx + dy;
  for (TPoint p = from;;) {
    Pixel(p.X, p.Y, color);
    if (p == to) break;
    const int twice = 2 * error;
    if (twice >= dy) error += dy, p.X += sx;
    if (twice <= dx) error += dx, p.Y += sy;
  }
}

void TCanvas::Bevel(const TRect& area, bool raised, int width, std::uint8_t light, std::uint8_t dark) {
  const std::uint8_t topLeft = raised ? light : dark;
  const std::uint8_t bottomRight = raised ? dark : light;
  for (int i = 0; i < width; ++i) {
    const TRect r = area.Grown(-i, -i);
    if (r.Empty()) break;
    HLine(r.A.X, r.B.X - 1, r.A.Y, topLeft);
    VLine(r.A.X, r.A.Y, r.B.Y - 1, topLeft);
    HLine(r.A.X + 1, r.B.X - 1, r.B.Y - 1, bottomRight);
    VLine(r.B.X - 1, r.A.Y + 1, r.B.Y - 1, bottomRight);
  }
}

void TCanvas::Panel(const TRect& area, bool raised, std::uint8_t face, int width) {
  Fill(area, face);
  Bevel(area, raised, width);
}

void TCanvas::Pattern(const TRect& area, std::uint8_t first, std::uint8_t second) {
  const TRect r = area.Moved(origin_).Intersected(clip_);
  if (r.Empty()) return;
  // Pixel (x, y) is `second` where x + y is odd. Every row is therefore a
  // piece of one alternating line, starting at its first or second pixel.
  std::array<std::uint8_t, kScreenWidth + 1> alternating;
  for (std::size_t i = 0; i < alternating.size(); ++i) alternating[i] = (i & 1) ? second : first;
  const auto width = static_cast<std::size_t>(r.B.X - r.A.X);
  for (int y = r.A.Y; y < r.B.Y; ++y)
    std::memcpy(screen_->Row(y) + r.A.X, alternating.data() + ((r.A.X + y) & 1), width);
  screen_->NoteCovered(r);
}

void TCanvas::Glyph(int x, int y, std::uint8_t code, std::uint8_t color) {
  const TRect cell = TRect{x, y, x + kCellWidth, y + kCellHeight}.Moved(origin_);
  const TRect r = cell.Intersected(clip_);
  if (r.Empty()) return;
  const std::uint8_t* rows = GlyphRows(code);
  for (int py = r.A.Y; py < r.B.Y; ++py) {
    const std::uint8_t bits = rows[py - cell.A.Y];
    if (!bits) continue;
    std::uint8_t* row = screen_->Row(py);
    for (int px = r.A.X; px < r.B.X; ++px)
      if (bits & (0x80 >> (px - cell.A.X))) row[px] = color;
  }
}

void TCanvas::Text(TPoint at, std::string_view text, std::uint8_t color, std::optional<std::uint8_t> background) {
  if (text.empty()) return;
  if (background)
    Fill({at.X, at.Y, at.X + static_cast<int>(text.size()) * kCellWidth, at.Y + kCellHeight}, *background);
  for (std::size_t i = 0; i < text.size(); ++i)
    Glyph(at.X + static_cast<int>(i) * kCellWidth, at.Y, static_cast<std::uint8_t>(text[i]), color);
  // Record which characters can be read: those whose ink lies wholly inside
  // the clip (a blank one counts when its cell centre does), and apart from
  // them those the clip cut.
  enum class TShown { kWhole, kCut, kHidden };
  const auto shown = [&](std::size_t i) {
    const TPoint cell{at.X + static_cast<int>(i) * kCellWidth + origin_.X, at.Y + origin_.Y};
    const TRect ink = GlyphInk(static_cast<std::uint8_t>(text[i]));
    if (ink.Empty())
      return clip_.Contains({cell.X + kCellWidth / 2, cell.Y + kCellHeight / 2}) ? TShown::kWhole : TShown::kHidden;
    const TRect placed = ink.Moved(cell);
    if (placed.Intersected(clip_) == placed) return TShown::kWhole;
    return placed.Intersects(clip_) ? TShown::kCut : TShown::kHidden;
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const TShown kind = shown(i);
    std::size_t end = i + 1;
    while (end < text.size() && shown(end) == kind) ++end;
    const TPoint where{at.X + static_cast<int>(i) * kCellWidth + origin_.X, at.Y + origin_.Y};
    if (kind == TShown::kWhole) screen_->NoteText(where, text.substr(i, end - i), color);
    if (kind == TShown::kCut) screen_->NoteCut(where, text.substr(i, end - i), color);
    i = end;
  }
}

void TCanvas::HotText(TPoint at, std::string_view text, std::uint8_t color, std::uint8_t hotColor,
                      std::optional<std::uint8_t> background) {
  const std::string plain = StripTildes(text);
  if (background)
    Fill({at.X, at.Y, at.X + static_cast<int>(plain.size()) * kCellWidth, at.Y + kCellHeight}, *background);
  Text(at, plain, color);
  bool hot = false;
  int column = 0;
  for (const char c : text) {
    if (c == '~') {
      hot = !hot;
      continue;
    }
    if (hot) Glyph(at.X + column * kCellWidth, at.Y, static_cast<std::uint8_t>(c), hotColor);
    ++column;
  }
}

int HotTextLength(std::string_view text) { return static_cast<int>(StripTildes(text).size()); }

std::string StripTildes(std::string_view text) {
  std::string plain;
  for (const char c : text)
    if (c != '~') plain += c;
  return plain;
}

std::uint8_t HotLetter(std::string_view text) {
  const auto open = text.find('~');
  if (open == std::string_view::npos || open + 1 >= text.size() || text[open + 1] == '~') return 0;
  return static_cast<std::uint8_t>(text[open + 1]);
}
