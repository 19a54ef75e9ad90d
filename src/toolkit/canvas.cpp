#include "toolkit/canvas.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "toolkit/font.h"

TCanvas::TCanvas(TScreenBuffer& screen) : screen_(&screen), origin_{0, 0}, clip_{0, 0, kScreenWidth, kScreenHeight} {}

TCanvas TCanvas::Sub(const TRect& area) const {
  const TRect screenArea = area.Moved(origin_);
  return TCanvas(*this, screenArea.A, clip_.Intersected(screenArea));
}

void TCanvas::Cover(const TCanvas& later) {
  const TRect area = later.clip_.Intersected(clip_);
  if (area.Empty() || coverCount_ == kMostCovers) return;
  covers_[static_cast<std::size_t>(coverCount_++)] = area;
}

template <typename TPaint>
void TCanvas::PaintUncovered(const TRect& r, int firstCover, const TPaint& paint) const {
  for (int i = firstCover; i < coverCount_; ++i) {
    const TRect& cover = covers_[static_cast<std::size_t>(i)];
    if (!r.Intersects(cover)) continue;
    // What lies above and below the cover, then beside it.
    if (r.A.Y < cover.A.Y) PaintUncovered({r.A.X, r.A.Y, r.B.X, cover.A.Y}, i + 1, paint);
    if (cover.B.Y < r.B.Y) PaintUncovered({r.A.X, cover.B.Y, r.B.X, r.B.Y}, i + 1, paint);
    const int top = std::max(r.A.Y, cover.A.Y), bottom = std::min(r.B.Y, cover.B.Y);
    if (r.A.X < cover.A.X) PaintUncovered({r.A.X, top, cover.A.X, bottom}, i + 1, paint);
    if (cover.B.X < r.B.X) PaintUncovered({cover.B.X, top, r.B.X, bottom}, i + 1, paint);
    return;
  }
  paint(r);
}

void TCanvas::Pixel(int x, int y, std::uint8_t color) {
  const TPoint p{x + origin_.X, y + origin_.Y};
  if (clip_.Contains(p)) screen_->Row(p.Y)[p.X] = color;
}

void TCanvas::Fill(const TRect& area, std::uint8_t color) {
  const TRect r = area.Moved(origin_).Intersected(clip_);
  if (r.Empty()) return;
  PaintUncovered(r, 0, [this, color](const TRect& part) {
    std::uint8_t* pixels = screen_->Row(part.A.Y) + part.A.X;
    const auto width = static_cast<std::size_t>(part.B.X - part.A.X);
    const int rows = part.B.Y - part.A.Y;  // a local: the stores cannot change it
    if (width == 1) {
      // A vertical line: a call per pixel would cost more than the pixel.
      for (int y = 0; y < rows; ++y, pixels += kScreenWidth) *pixels = color;
    } else {
      for (int y = 0; y < rows; ++y, pixels += kScreenWidth) std::memset(pixels, color, width);
    }
  });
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
  // Fill leaves out its right and bottom edges, hence the + 1: x1 = 2 and x2 = 5 fill the four
  // pixels 2 to 5.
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
  PaintUncovered(r, 0, [&](const TRect& part) {
    const auto width = static_cast<std::size_t>(part.B.X - part.A.X);
    for (int y = part.A.Y; y < part.B.Y; ++y)
      std::memcpy(screen_->Row(y) + part.A.X, alternating.data() + ((part.A.X + y) & 1), width);
  });
  screen_->NoteCovered(r);
}

namespace {

// The eight pixels of a cell's row as bytes of 0xFF where `bits` has a set
// pixel (the leftmost one in the high bit) and 0 elsewhere, in memory order.
constexpr std::size_t kRowPixels = kCellWidth;
using TRowMask = std::array<std::uint8_t, kRowPixels>;

constexpr std::array<TRowMask, 256> kGlyphRowMasks = [] {
  std::array<TRowMask, 256> masks{};
  for (std::size_t bits = 0; bits < masks.size(); ++bits)
    for (std::size_t px = 0; px < kRowPixels; ++px) masks[bits][px] = (bits & (0x80u >> px)) ? 0xFF : 0x00;
  return masks;
}();

static_assert(kRowPixels == sizeof(std::uint64_t), "a glyph row is one 64-bit word");

std::uint64_t LoadWord(const void* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Puts `ink` into the eight pixels from `pixels` where `mask` has 0xFF, and
// with `pair` into the eight after them where `nextMask` has.
void BlendRows(std::uint8_t* pixels, std::uint64_t mask, std::uint64_t nextMask, std::uint64_t ink, bool pair) {
#if defined(__SSE2__)
  if (pair) {
    const __m128i both = _mm_set_epi64x(static_cast<long long>(nextMask), static_cast<long long>(mask));
    const __m128i inks = _mm_set1_epi64x(static_cast<long long>(ink));
    const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels),
                     _mm_or_si128(_mm_andnot_si128(both, old), _mm_and_si128(both, inks)));
    return;
  }
#endif
  const std::uint64_t word = (LoadWord(pixels) & ~mask) | (ink & mask);
  std::memcpy(pixels, &word, sizeof word);
  if (!pair) return;
  const std::uint64_t next = (LoadWord(pixels + kRowPixels) & ~nextMask) | (ink & nextMask);
  std::memcpy(pixels + kRowPixels, &next, sizeof next);
}

// The rows of each glyph that hold ink, [First, End); none for a blank one.
struct TInkRows {
  std::uint8_t First = 0, End = 0;
};

const std::array<TInkRows, 256>& InkRowsOfGlyphs() {
  static const std::array<TInkRows, 256> inkRows = [] {
    std::array<TInkRows, 256> all{};
    for (std::size_t code = 0; code < all.size(); ++code) {
      const TRect ink = GlyphInk(static_cast<std::uint8_t>(code));
      all[code] = {static_cast<std::uint8_t>(ink.A.Y), static_cast<std::uint8_t>(ink.B.Y)};
    }
    return all;
  }();
  return inkRows;
}

}  // namespace

void TCanvas::Glyph(int x, int y, std::uint8_t code, std::uint8_t color) {
  const auto c = static_cast<char>(code);
  Glyphs({x, y}, std::string_view(&c, 1), color);
}

void TCanvas::Glyphs(TPoint at, std::string_view text, std::uint8_t color) {
  const int left = at.X + origin_.X, top = at.Y + origin_.Y;
  const int rowsFrom = std::max(top, clip_.A.Y), rowsTo = std::min(top + kCellHeight, clip_.B.Y);
  if (rowsFrom >= rowsTo || clip_.A.X >= clip_.B.X) return;
  // The characters whose cells meet the clip, [first, end), and among them
  // those whose cells lie wholly inside it, [wholeFrom, wholeTo). The clip
  // lies inside the screen, so each row of a whole cell is one word there.
  const int count = static_cast<int>(text.size());
  const int first = left < clip_.A.X ? (clip_.A.X - left) / kCellWidth : 0;
  const int end = std::min(count, clip_.B.X > left ? (clip_.B.X - left + kCellWidth - 1) / kCellWidth : 0);
  const int wholeFrom = left < clip_.A.X ? (clip_.A.X - left + kCellWidth - 1) / kCellWidth : 0;
  const int wholeTo = std::max(wholeFrom, std::min(end, clip_.B.X >= left ? (clip_.B.X - left) / kCellWidth : 0));
  const auto& inkRows = InkRowsOfGlyphs();
  const auto codeAt = [&](int i) { return static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]); };
  const auto inkFrom = [&](TInkRows ink) { return std::max(rowsFrom, top + ink.First); };
  const auto inkTo = [&](TInkRows ink) { return std::min(rowsTo, top + ink.End); };

  // A cell the clip cuts, pixel by pixel.
  const auto cut = [&](int i) {
    const std::uint8_t code = codeAt(i);
    const int cellX = left + i * kCellWidth;
    const int pxFrom = std::max(cellX, clip_.A.X), pxTo = std::min(cellX + kCellWidth, clip_.B.X);
    const std::uint8_t* rows = GlyphRows(code);
    for (int py = inkFrom(inkRows[code]); py < inkTo(inkRows[code]); ++py) {
      std::uint8_t* row = screen_->Row(py);
      for (int px = pxFrom; px < pxTo; ++px)
        if (rows[py - top] & (0x80 >> (px - cellX))) row[px] = color;
    }
  };
  for (int i = first; i < std::min(wholeFrom, end); ++i) cut(i);

  // Whole cells, two at a time: each row of a glyph is one masked store of
  // its eight pixels, the ink where the glyph has a pixel and what was there
  // elsewhere.
  const std::uint64_t ink = 0x0101010101010101u * color;
  for (int i = wholeFrom; i < wholeTo; i += 2) {
    const bool pair = i + 1 < wholeTo;
    const std::uint8_t codeA = codeAt(i), codeB = pair ? codeAt(i + 1) : 0;
    const TInkRows inkA = inkRows[codeA], inkB = pair ? inkRows[codeB] : TInkRows{};
    const int from = std::min(inkA.End ? inkFrom(inkA) : rowsTo, inkB.End ? inkFrom(inkB) : rowsTo);
    const int to = std::max(inkTo(inkA), inkTo(inkB));
    const std::uint8_t* rowsA = GlyphRows(codeA);
    const std::uint8_t* rowsB = GlyphRows(codeB);
    std::uint8_t* pixels = screen_->Row(std::min(from, rowsTo - 1)) + left + i * kCellWidth;
    for (int py = from; py < to; ++py, pixels += kScreenWidth) {
      const unsigned bitsA = rowsA[py - top], bitsB = pair ? rowsB[py - top] : 0u;
      BlendRows(pixels, LoadWord(kGlyphRowMasks[bitsA].data()), LoadWord(kGlyphRowMasks[bitsB].data()), ink, pair);
    }
  }

  for (int i = std::max(wholeTo, first); i < end; ++i) cut(i);
}

void TCanvas::Text(TPoint at, std::string_view text, std::uint8_t color, std::optional<std::uint8_t> background) {
  if (text.empty()) return;
  const int width = static_cast<int>(text.size()) * kCellWidth;
  if (background) Fill({at.X, at.Y, at.X + width, at.Y + kCellHeight}, *background);
  Glyphs(at, text, color);
  // Record which characters can be read: those whose ink lies wholly inside
  // the clip (a blank one counts when its cell centre does), and apart from
  // them those the clip cut.
  const TPoint origin{at.X + origin_.X, at.Y + origin_.Y};
  const TRect cells{origin.X, origin.Y, origin.X + width, origin.Y + kCellHeight};
  if (cells.Intersected(clip_) == cells) {
    // Every cell inside the clip, and so every character's ink.
    screen_->NoteText(origin, text, color);
    return;
  }
  enum class TShown { kWhole, kCut, kHidden };
  const auto shown = [&](std::size_t i) {
    const TPoint cell{origin.X + static_cast<int>(i) * kCellWidth, origin.Y};
    const TRect ink = GlyphInk(static_cast<std::uint8_t>(text[i]));
    if (ink.Empty())
      return clip_.Contains({cell.X + kCellWidth / 2, cell.Y + kCellHeight / 2}) ? TShown::kWhole : TShown::kHidden;
    const TRect placed = ink.Moved(cell);
    if (placed.Intersected(clip_) == placed) return TShown::kWhole;
    return placed.Intersects(clip_) ? TShown::kCut : TShown::kHidden;
  };
  std::size_t i = 0;
  TShown kind = shown(0);
  while (i < text.size()) {
    std::size_t end = i + 1;
    TShown next = kind;
    while (end < text.size() && (next = shown(end)) == kind) ++end;
    const TPoint where{origin.X + static_cast<int>(i) * kCellWidth, origin.Y};
    if (kind == TShown::kWhole) screen_->NoteText(where, text.substr(i, end - i), color);
    if (kind == TShown::kCut) screen_->NoteCut(where, text.substr(i, end - i), color);
    i = end;
    kind = next;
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
  // A closing tilde is not required: "~X" gives X, while "~~" and a tilde at the very end give 0.
  if (open == std::string_view::npos || open + 1 >= text.size() || text[open + 1] == '~') return 0;
  return static_cast<std::uint8_t>(text[open + 1]);
}
