// A one-line text field with a maximum length, a cursor, horizontal scrolling,
// a selection and an optional validator.
//
// Keys: a typed character (kbNoKey with a CharCode of 32 or more) goes in at
// the cursor, replacing the selection, when the validator accepts it and the
// text is not full; it is consumed in any case. Backspace and Del delete the
// selection or one character; Left, Right, Home and End move the cursor
// (Ctrl+Home and Ctrl+End as Home and End), Ctrl+Left and Ctrl+Right by
// words, and with Shift they extend the selection, as a drag with the mouse
// does. Ctrl+X or Shift+Del cuts the
// selection to the desktop's clipboard, Ctrl+C or Ctrl+Ins copies it (as the
// line shows it: a concealed text stays concealed), Ctrl+V or Shift+Ins
// pastes the clipboard's first line character by character as if typed. A
// click places the cursor. Every other key (Enter, Esc, Tab, Up, Down, PgUp,
// PgDn, F-keys) and every command is left for the owner.
//
// Colours: a four-slot palette into the dialog's slots: 1 background, 2 text,
// 3 selection background, 4 selected text. A derived line may override
// GetPalette (for instance to colour the background while focused).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "toolkit/validator.h"
#include "toolkit/view.h"

class TInputLine : public TView {
 public:
  // The palette slots of an input line.
  enum : std::uint8_t { kBackSlot = 1, kTextSlot, kSelectionBackSlot, kSelectedTextSlot };
  // Pixels between the line's left edge and its first character cell.
  static constexpr int kTextInset = 1;

  TInputLine(const TRect& bounds, std::size_t maxLength);
  ~TInputLine() override;

  // Replaces the text, cut to the maximum length; the cursor goes to the
  // start, nothing is selected and the line shows its first character.
  void SetText(std::string text);
  const std::string& Text() const { return text_; }
  // Selects the whole text, the cursor at its end: what is typed next
  // replaces it.
  void SelectAll();
  std::size_t MaxLength() const { return maxLength_; }
  void SetValidator(std::unique_ptr<TValidator> validator);

  std::size_t CursorPos() const { return cursor_; }
  // The first character shown at the left edge.
  std::size_t FirstVisible() const { return first_; }
  // The selected characters as [begin, end); empty when begin == end.
  std::pair<std::size_t, std::size_t> Selection() const;

  void Draw(TCanvas& canvas) override;
  bool Opaque() const override { return true; }
  void HandleEvent(TEvent& event) override;
  std::span<const std::uint8_t> GetPalette() const override;
  void Describe(TViewInfo& info) const override;

 protected:
  // What the line shows for its text, one character per character of Text().
  virtual std::string DisplayText() const { return text_; }
  // Called after every change of the text by the user.
  virtual void TextChanged() {}

 private:
  // How many character cells the line shows.
  std::size_t VisibleColumns() const;
  // Moves the cursor; with `extend` the selection grows from its anchor,
  // otherwise nothing stays selected.
  void MoveCursor(std::size_t to, bool extend);
  bool DeleteSelection();
  void TypeChar(std::uint8_t ch);
  void Copy();
  void Paste();
  // The character position under a local point.
  std::size_t PositionAt(TPoint local) const;
  void ScrollToCursor();

  std::string text_;
  std::size_t maxLength_;
  std::unique_ptr<TValidator> validator_;
  std::size_t cursor_ = 0;
  std::size_t anchor_ = 0;  // the other end of the selection
  std::size_t first_ = 0;
  bool dragging_ = false;  // the left button went down in the line
};
