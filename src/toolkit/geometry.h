// Pixel geometry. Rectangles are half-open: A.X..B.X-1 by A.Y..B.Y-1, given
// as (left, top)-(right, bottom) like the layouts of the dialogs.
#pragma once

#include <algorithm>

struct TPoint {
  int X = 0, Y = 0;
  friend constexpr bool operator==(TPoint, TPoint) = default;
  constexpr TPoint operator+(TPoint o) const { return {X + o.X, Y + o.Y}; }
  constexpr TPoint operator-(TPoint o) const { return {X - o.X, Y - o.Y}; }
};

struct TRect {
  TPoint A, B;
  constexpr TRect() = default;
  constexpr TRect(int left, int top, int right, int bottom) : A{left, top}, B{right, bottom} {}
  constexpr TRect(TPoint topLeft, TPoint bottomRight) : A(topLeft), B(bottomRight) {}
  friend constexpr bool operator==(const TRect&, const TRect&) = default;

  constexpr int Width() const { return B.X - A.X; }
  constexpr int Height() const { return B.Y - A.Y; }
  constexpr bool Empty() const { return A.X >= B.X || A.Y >= B.Y; }
  constexpr bool Contains(TPoint p) const { return p.X >= A.X && p.X < B.X && p.Y >= A.Y && p.Y < B.Y; }
  constexpr TRect Moved(int dx, int dy) const { return {A.X + dx, A.Y + dy, B.X + dx, B.Y + dy}; }
  constexpr TRect Moved(TPoint d) const { return Moved(d.X, d.Y); }
  // Grows (or, with negative values, shrinks) every side.
  constexpr TRect Grown(int dx, int dy) const { return {A.X - dx, A.Y - dy, B.X + dx, B.Y + dy}; }
  constexpr TRect Intersected(const TRect& o) const {
    return {std::max(A.X, o.A.X), std::max(A.Y, o.A.Y), std::min(B.X, o.B.X), std::min(B.Y, o.B.Y)};
  }
  constexpr bool Intersects(const TRect& o) const { return !Intersected(o).Empty(); }
};

// The screen the whole program draws on: 640 x 480 pixels, text cells 8 x 16.
inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;
