// A multi-line text editor over a buffer of a fixed number of bytes. Lines
// are separated by CR LF (13, 10) with nothing after the last line. No word
// wrap and no scroll bars: the view scrolls both ways to keep the cursor in
// sight. A read-only memo only shows its text: it takes neither the focus nor
// keys.
//
// Editing keys: typed characters and Enter go in at the cursor, replacing the
// selection; Backspace and Del delete the selection or one character (a line
// break counts as one); the cursor keys, Home, End, PgUp, PgDn, Ctrl+PgUp and
// Ctrl+PgDn move the cursor, Ctrl+Left and Ctrl+Right by words. With Shift the
// cursor keys, Home, End and Ctrl+Left/Right extend the selection, and so does
// a drag with the mouse. Ctrl+X or Shift+Del cuts the selection to the
// desktop's clipboard, Ctrl+C or Ctrl+Ins copies it, Ctrl+V or Shift+Ins
// pastes, as much as the buffer has room for. When no further character fits
// the memo says so in its lower right corner. Every other key (Tab, Esc,
// F-keys) is left to the owner.
//
// A read-only memo wraps long lines at word boundaries on the screen (the
// text itself is unchanged) and scrolls by rows through ScrollRows and the
// mouse wheel; an arrow in its right column shows that more rows lie above or
// below. The wheel scrolls an editable memo's lines too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/view.h"

class TMemo : public TView {
 public:
  // Room left of the text and above the first line.
  static constexpr int kTextMargin = 4;
  static constexpr int kTopMargin = 2;
  // Shown while the buffer is full.
  static const std::string& FullSign();

  explicit TMemo(const TRect& bounds, std::size_t bufferSize = 1024);

  // Replaces the text, cut to the buffer size without splitting a CR LF pair;
  // the cursor goes to the start and nothing is selected.
  void SetText(std::string text);
  const std::string& Text() const { return text_; }
  std::size_t BufferSize() const { return bufferSize_; }
  bool Full() const { return text_.size() >= bufferSize_; }
  // The selected bytes as [begin, end); empty when begin == end.
  std::pair<std::size_t, std::size_t> Selection() const;

  void SetReadOnly(bool readOnly);
  bool ReadOnly() const { return readOnly_; }

  // Rows one notch of the mouse wheel scrolls.
  static constexpr int kWheelRows = 3;
  // The cp866 arrows that show more rows above and below.
  static constexpr char kMoreAbove = 0x18, kMoreBelow = 0x19;
  // The rows a read-only memo shows its text in: each line wrapped at the
  // last blank that fits in `columns` characters (a longer word is cut).
  static std::vector<std::string_view> WrapRows(std::string_view text, int columns);
  // Scrolls a read-only memo by `rows` (negative: up), within its text.
  void ScrollRows(int rows);
  // The first row shown, counted from 0.
  int TopRow() const { return topLine_; }

  void Draw(TCanvas& canvas) override;
  void HandleEvent(TEvent& event) override;
  void Describe(TViewInfo& info) const override;

 private:
  int VisibleRows() const;
  int VisibleColumns() const;
  // A read-only memo's rows, wrapped to leave the arrows' column free.
  std::vector<std::string_view> ShownRows() const;
  void DrawReadOnly(TCanvas& canvas);
  // Applies a key; false when the memo leaves the key to its owner.
  bool HandleKey(const TEvent& event);
  void HandleMouse(TEvent& event);
  // Replaces the selection by `bytes`, cut to the room left in the buffer
  // without splitting a CR LF pair.
  void Replace(std::string_view bytes);
  bool DeleteSelection();
  void EraseBefore();
  void EraseAt();
  void Copy();
  void Paste();
  // The cursor position `lines` lines up (negative) or down, towards the
  // goal column.
  std::size_t LinesAway(int lines) const;
  // The position under a local point; rows above the memo count as the row
  // before the first one shown.
  std::size_t PositionAt(TPoint local) const;
  // Puts the cursor at `position`; with `extend` the selection grows from its
  // anchor, otherwise nothing stays selected. `keepGoal` keeps the goal
  // column of Up and Down.
  void MoveCursor(std::size_t position, bool extend, bool keepGoal = false);
  void ScrollToCursor();

  std::string text_;
  std::size_t bufferSize_;
  bool readOnly_ = false;
  std::size_t cursor_ = 0;  // byte offset, never between the CR and LF of a pair
  std::size_t anchor_ = 0;  // the other end of the selection
  std::size_t goalColumn_ = 0;
  bool dragging_ = false;  // the left button went down in the memo
  int topLine_ = 0;        // the line shown in the first row (read-only: the wrapped row)
  int leftColumn_ = 0;     // the column shown first in every row
};
