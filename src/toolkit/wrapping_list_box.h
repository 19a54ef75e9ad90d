// A list box whose entries are never cut at the right edge: an entry longer
// than a row goes on over further rows, broken after a blank where there is
// one, and its continuation rows are indented so that each entry's first row
// stands out. The focus bar covers every row of the focused entry, and the
// list scrolls so that the focused entry is shown whole.
//
// The keys are those of TListBox, counted in entries: Up and Down move to the
// next entry, Page Up and Page Down by the rows the list shows, Home and End
// (and Ctrl+Page Up, Ctrl+Page Down) to the first and the last. A click on any
// row of an entry focuses it, a double click activates it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/list_box.h"

class TWrappingListBox : public TListBox {
 public:
  // Columns by which the continuation rows of an entry are indented.
  static constexpr int kIndent = 2;

  explicit TWrappingListBox(const TRect& bounds) : TListBox(bounds) {}

  // The rows of `text`: the first at most `firstColumns` characters wide, the
  // others at most `restColumns` (both at least 1). A row ends after the last
  // blank that lets it fit, or is cut at its width when it has none; blanks
  // at a break stay at the end of the row, where they take no room. The rows
  // put together give `text` back. An empty text has one empty row.
  static std::vector<std::string> WrapText(std::string_view text, int firstColumns, int restColumns);

  // The rows of every entry in list order, and the first row of each entry.
  struct TRow {
    int Entry;
    std::string Text;
    int Indent;  // in columns
  };
  std::vector<TRow> Rows() const;
  // The row shown at the top of the list.
  int TopRow() const { return topRow_; }

  void Draw(TCanvas& canvas) override;
  void HandleEvent(TEvent& event) override;

 private:
  int VisibleRows() const;
  // Keeps the top row in range and the focused entry whole in view, as far
  // as the list is high enough for it (else its first rows).
  void ScrollToFocused(const std::vector<TRow>& rows);

  int topRow_ = 0;
};
