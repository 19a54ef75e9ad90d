// The text a memo holds: at most a fixed number of bytes, in lines separated
// by CR LF (13, 10) with nothing after the last line, and the cursor and the
// selection in it with the editing operations on them. A lone CR or LF (from
// a damaged file) ends a line too, so the cursor always stays on a line a
// view can show; a line break counts as one character. The cursor never
// stands between the CR and the LF of a pair.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Where both views of a memo put its text: room left of it and above the
// first line; the rows one notch of the mouse wheel scrolls.
inline constexpr int kMemoTextMargin = 4;
inline constexpr int kMemoTopMargin = 2;
inline constexpr int kMemoWheelRows = 3;
// The rows and the columns of text a view of that many pixels shows, at
// least one of each.
int MemoTextRows(int height);
int MemoTextColumns(int width);

class TMemoText {
 public:
  explicit TMemoText(std::size_t bufferSize = 1024) : bufferSize_(bufferSize) {}

  // Replaces the text, cut to the buffer size without splitting a CR LF pair;
  // the cursor goes to the start and nothing is selected.
  void SetText(std::string text);
  const std::string& Text() const { return text_; }
  std::size_t BufferSize() const { return bufferSize_; }
  bool Full() const { return text_.size() >= bufferSize_; }

  // The lines of `text` without their line breaks; the empty text is one
  // empty line.
  static std::vector<std::string_view> Lines(std::string_view text);

  // Lines, by byte positions: the start and the end (before its line break)
  // of the line holding `position`, the start of the line after it (none on
  // the last line), and its number counted from 0.
  std::size_t LineStart(std::size_t position) const;
  std::size_t LineEnd(std::size_t position) const;
  std::optional<std::size_t> NextLineStart(std::size_t position) const;
  int LineOf(std::size_t position) const;
  // The position `column` characters into line `line` (both from 0), kept
  // within the line and within the text.
  std::size_t PositionIn(int line, int column) const;

  std::size_t Cursor() const { return cursor_; }
  // The selected bytes as [begin, end); empty when begin == end.
  std::pair<std::size_t, std::size_t> Selection() const;
  std::string_view SelectedText() const;
  // The cursor's column within its line.
  std::size_t CursorColumn() const { return cursor_ - LineStart(cursor_); }

  // Where the cursor goes one character left or right (a line break is one),
  // a word left or right, `lines` lines up (negative) or down towards the
  // goal column, to the start and the end of its line.
  std::size_t CharacterLeft() const;
  std::size_t CharacterRight() const;
  std::size_t WordLeft() const;
  std::size_t WordRight() const;
  std::size_t LinesAway(int lines) const;
  std::size_t Home() const { return LineStart(cursor_); }
  std::size_t End() const { return LineEnd(cursor_); }

  // Puts the cursor at `position`; with `extend` the selection grows from its
  // anchor, otherwise nothing stays selected. `keepGoal` keeps the goal
  // column of Up and Down.
  void MoveCursor(std::size_t position, bool extend, bool keepGoal = false);

  // Replaces the selection by `bytes`, cut to the room left in the buffer
  // without splitting a CR LF pair.
  void Replace(std::string_view bytes);
  // Deletes the selection; false when nothing was selected.
  bool DeleteSelection();
  // Backspace and Del: the selection, else the character before or at the
  // cursor.
  void EraseBefore();
  void EraseAt();

 private:
  std::string text_;
  std::size_t bufferSize_;
  std::size_t cursor_ = 0;  // byte offset
  std::size_t anchor_ = 0;  // the other end of the selection
  std::size_t goalColumn_ = 0;
};
