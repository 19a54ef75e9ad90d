// Drawing onto the screen buffer. A canvas has an origin (its views' local
// coordinates start there) and a clip rectangle in screen pixels; nothing is
// drawn outside the clip. Views draw only through a canvas.
//
// A canvas also knows the areas that opaque views drawn after it paint over
// whole (Cover): its fills and patterns leave those out, as they would be
// painted over anyway. Its text is drawn there all the same.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "toolkit/colors.h"
#include "toolkit/geometry.h"
#include "toolkit/screen_buffer.h"

class TCanvas {
 public:
  explicit TCanvas(TScreenBuffer& screen);

  // A canvas for the local rectangle `area` of this one: its origin is the
  // area's top-left corner and it clips to the area.
  TCanvas Sub(const TRect& area) const;
  TPoint Origin() const { return origin_; }
  // The clip rectangle in local coordinates.
  TRect LocalClip() const { return clip_.Moved(-origin_.X, -origin_.Y); }
  // An opaque view will be drawn on `later` afterwards and paint all of its
  // clip: fills and patterns here leave that area out. A canvas keeps a few
  // such areas (Sub passes them on); it draws everything beyond them.
  void Cover(const TCanvas& later);

  void Pixel(int x, int y, std::uint8_t color);
  void Fill(const TRect& area, std::uint8_t color);
  void HLine(int x1, int x2, int y, std::uint8_t color);  // x1..x2 inclusive
  void VLine(int x, int y1, int y2, std::uint8_t color);  // y1..y2 inclusive
  void Line(TPoint from, TPoint to, std::uint8_t color);
  // A frame `width` pixels wide inside `area`: light top and left edges and
  // dark bottom and right edges when raised, the other way round when lowered.
  void Bevel(const TRect& area, bool raised, int width = 1, std::uint8_t light = clWhite,
             std::uint8_t dark = clDarkGray);
  // A filled panel with a bevelled border.
  void Panel(const TRect& area, bool raised, std::uint8_t face = clLightGray, int width = 1);
  // A fill with a two-colour checker pattern, as the desktop background.
  void Pattern(const TRect& area, std::uint8_t first, std::uint8_t second);

  // A block of true colours (0x00RRGGBB, `width` x `height`, row after row)
  // with its top-left pixel at `at`, over the palette colours; what covers it
  // later takes it back.
  void TrueColors(TPoint at, int width, int height, const std::uint32_t* pixels);

  // Text in the 8 x 16 font; `at` is the top-left pixel of the first cell.
  // With a background colour the cells are filled first.
  void Text(TPoint at, std::string_view text, std::uint8_t color,
            std::optional<std::uint8_t> background = std::nullopt);
  // Text whose "~X~" parts are drawn in `hotColor`; the tildes take no room.
  void HotText(TPoint at, std::string_view text, std::uint8_t color, std::uint8_t hotColor,
               std::optional<std::uint8_t> background = std::nullopt);

 private:
  TCanvas(const TCanvas& owner, TPoint origin, TRect clip) : TCanvas(owner) {
    origin_ = origin;
    clip_ = clip;
  }
  // Paints the parts of the screen area `r` (inside the clip) that no cover
  // holds, each with `paint`.
  template <typename TPaint>
  void PaintUncovered(const TRect& r, int firstCover, const TPaint& paint) const;
  void Glyph(int x, int y, std::uint8_t code, std::uint8_t color);
  // The glyphs of `text` in a row of cells from `at`, without the record of
  // what they show.
  void Glyphs(TPoint at, std::string_view text, std::uint8_t color);

  TScreenBuffer* screen_;
  TPoint origin_;  // screen position of local (0, 0)
  TRect clip_;     // screen pixels
  static constexpr int kMostCovers = 8;
  std::array<TRect, kMostCovers> covers_{};  // screen pixels
  int coverCount_ = 0;
};

// The number of characters `text` shows once its tildes are taken out.
int HotTextLength(std::string_view text);
// The text without tildes.
std::string StripTildes(std::string_view text);
// The character marked by tildes, or 0 when there is none.
std::uint8_t HotLetter(std::string_view text);
