// A multi-line text editor over a buffer of a fixed number of bytes (the text
// model of memo_text.h). No word wrap and no scroll bars: the view scrolls
// both ways to keep the cursor in sight, and the mouse wheel scrolls its lines.
//
// Editing keys: typed characters and Enter go in at the cursor, replacing the
// selection; Backspace and Del delete the selection or one character (a line
// break counts as one); the cursor keys, Home, End, PgUp and PgDn move the
// cursor, Ctrl+Home and Ctrl+End (or Ctrl+PgUp and Ctrl+PgDn) to the start
// and the end of the text, Ctrl+Left and Ctrl+Right by words. With Shift the
// cursor keys, Home, End and Ctrl+Left/Right extend the selection, and so does
// a drag with the mouse. Ctrl+X or Shift+Del cuts the selection to the
// desktop's clipboard, Ctrl+C or Ctrl+Ins copies it, Ctrl+V or Shift+Ins
// pastes, as much as the buffer has room for. When no further character fits
// the memo says so in its lower right corner. Every other key (Tab, Esc,
// F-keys) is left to the owner.
//
// A text that is only shown goes into a TMemoViewer (memo_viewer.h) instead.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "toolkit/memo_text.h"
#include "toolkit/view.h"

class TMemo : public TView {
 public:
  static constexpr int kTextMargin = kMemoTextMargin;
  static constexpr int kTopMargin = kMemoTopMargin;
  // Shown while the buffer is full.
  static const std::string& FullSign();

  explicit TMemo(const TRect& bounds, std::size_t bufferSize = 1024);

  // Replaces the text, cut to the buffer size without splitting a CR LF pair;
  // the cursor goes to the start and nothing is selected.
  void SetText(std::string text);
  const std::string& Text() const { return text_.Text(); }
  std::size_t BufferSize() const { return text_.BufferSize(); }
  bool Full() const { return text_.Full(); }
  // The selected bytes as [begin, end); empty when begin == end.
  std::pair<std::size_t, std::size_t> Selection() const { return text_.Selection(); }

  void Draw(TCanvas& canvas) override;
  bool Opaque() const override { return true; }
  void HandleEvent(TEvent& event) override;
  void Describe(TViewInfo& info) const override;

 private:
  // Applies a key; false when the memo leaves the key to its owner.
  bool HandleKey(const TEvent& event);
  void HandleMouse(TEvent& event);
  void Copy();
  void Paste();
  // The position under a local point; rows above the memo count as the row
  // before the first one shown.
  std::size_t PositionAt(TPoint local) const;
  // Scrolls by `rows` lines (negative: up), within the text.
  void ScrollRows(int rows);
  void ScrollToCursor();

  TMemoText text_;
  bool dragging_ = false;  // the left button went down in the memo
  int topLine_ = 0;        // the line shown in the first row
  int leftColumn_ = 0;     // the column shown first in every row
};
