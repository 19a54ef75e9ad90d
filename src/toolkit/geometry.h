// Pixel geometry. Rectangles are half-open: a.x..b.x-1 by a.y..b.y-1, given
// as (left, top)-(right, bottom) like the layouts of the dialogs.
#pragma once

#include <algorithm>

struct TPoint {
  int x = 0, y = 0;
  friend constexpr bool operator==(TPoint, TPoint) = default;
  constexpr TPoint operator+(TPoint o) const { return {x + o.x, y + o.y}; }
  constexpr TPoint operator-(TPoint o) const { return {x - o.x, y - o.y}; }
};

struct TRect {
  TPoint a, b;
  constexpr TRect() = default;
  constexpr TRect(int left, int top, int right, int bottom) : a{left, top}, b{right, bottom} {}
  constexpr TRect(TPoint topLeft, TPoint bottomRight) : a(topLeft), b(bottomRight) {}
  friend constexpr bool operator==(const TRect&, const TRect&) = default;

  constexpr int Width() const { return b.x - a.x; }
  constexpr int Height() const { return b.y - a.y; }
  constexpr bool Empty() const { return a.x >= b.x || a.y >= b.y; }
  constexpr bool Contains(TPoint p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
  constexpr TRect Moved(int dx, int dy) const { return {a.x + dx, a.y + dy, b.x + dx, b.y + dy}; }
  constexpr TRect Moved(TPoint d) const { return Moved(d.x, d.y); }
  // Grows (or, with negative values, shrinks) every side.
  constexpr TRect Grown(int dx, int dy) const { return {a.x - dx, a.y - dy, b.x + dx, b.y + dy}; }
  constexpr TRect Intersected(const TRect& o) const {
    return {std::max(a.x, o.a.x), std::max(a.y, o.a.y), std::min(b.x, o.b.x), std::min(b.y, o.b.y)};
  }
  constexpr bool Intersects(const TRect& o) const { return !Intersected(o).Empty(); }
};

// The screen the whole program draws on: 640 x 480 pixels, text cells 8 x 16.
inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;
