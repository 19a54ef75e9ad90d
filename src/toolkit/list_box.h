// A one-column list of texts with one focused entry, moved by the arrow and
// page keys and by the mouse. It has no scroll bar: it scrolls by itself so
// that the focused entry stays in view. Enter on the list and a double click
// on an entry activate the focused entry (OnActivate); in a dialog that is
// what the dialog's Enter does unless the list is given an OnActivate of its
// own (window.h). Esc, Ins and Del are left to the dialog. The mouse wheel
// scrolls three rows a notch, taking the focus along where it would leave the
// rows in view.
// A row shows Width() div 8 characters, centred in the row's width, so a
// list sized for n characters (8 n pixels and up to 7 more) shows them whole.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/view.h"

class TListBox : public TView {
 public:
  // Height of one entry: one text cell.
  static constexpr int kRowHeight = kCellHeight;
  // Room above the first row.
  static constexpr int kTopMargin = 1;

  explicit TListBox(const TRect& bounds);

  // Shows `items` (cp866) with `focused` as the focused entry, clamped to the
  // list; an empty list has no focused entry. Does not call OnSelectionChange.
  void SetList(std::vector<std::string> items, int focused = 0);
  const std::vector<std::string>& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }
  // The focused entry, -1 when the list is empty.
  int Focused() const { return focused_; }
  // Focuses the entry `index`, clamped to the list, and scrolls it into view.
  void FocusItem(int index);

  // Called with the focused entry when Enter reaches the list or a double
  // click chose the entry (after it took the focus). An empty list activates
  // nothing; without OnActivate the list leaves Enter to its owner.
  std::function<void(int)> OnActivate;
  // Called with the new index whenever the focused entry changes: by a key,
  // the mouse, the wheel or FocusItem.
  std::function<void(int)> OnSelectionChange;

  // The characters a row shows, and the left edge of its text.
  int Columns() const { return Width() / kCellWidth; }
  int TextLeft() const { return (Width() - Columns() * kCellWidth) / 2; }
  // The text shown for entry `index` in a row `maxWidth` pixels wide; by
  // default the entry as it is (the row cuts it to its columns).
  virtual std::string ItemText(int index, int maxWidth) const;

  void Draw(TCanvas& canvas) override;
  bool Opaque() const override { return true; }
  void HandleEvent(TEvent& event) override;
  void Describe(TViewInfo& info) const override;

 protected:
  // Activates the focused entry; false when there is nothing to activate or
  // nobody to tell.
  bool Activate();

 private:
  // Rows one notch of the mouse wheel scrolls.
  static constexpr int kWheelRows = 3;
  // Scrolls the rows by the wheel; the focused entry stays in view.
  void ScrollByWheel(int notches);
  // The number of whole rows the list shows at once (at least one).
  int VisibleRows() const;
  // The entry under a local point, or -1 when there is none.
  int EntryAt(TPoint local) const;
  // The key's new focus, or -1 when the key does not move the focus.
  int FocusAfterKey(std::uint16_t keyCode) const;
  // Moves the focus and tells OnSelectionChange when it changed.
  void MoveFocus(int index);
  // Keeps the first shown entry in range and the focused one in view.
  void ScrollToFocused();

  std::vector<std::string> items_;
  int focused_ = -1;
  int topItem_ = 0;  // the entry shown in the first row
};
