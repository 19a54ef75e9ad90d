// A group of radio buttons, one per row, numbered from 1; exactly one is
// chosen. Up and Left choose the previous item, Down and Right the next one,
// wrapping round at either end; Space chooses the marked item; a click
// chooses the item under the pointer; a typed hot letter (~X~, either case)
// chooses its item.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "toolkit/view.h"

class TRadioButtons : public TView {
 public:
  TRadioButtons(const TRect& bounds, std::vector<std::string> items);

  // The chosen item, 1 to the number of items (0 when there are none).
  int Value() const { return value_; }
  // Chooses item `value`, kept within 1 to the number of items.
  void SetValue(int value);
  const std::vector<std::string>& Items() const { return items_; }
  // The local rectangle of the row of item `index` (from 0).
  TRect ItemRect(int index) const;

  void Draw(TCanvas& canvas) override;
  void HandleEvent(TEvent& event) override;
  void Describe(TViewInfo& info) const override;

 private:
  int Count() const { return static_cast<int>(items_.size()); }
  // Item `index`, 0 to Count() - 1.
  const std::string& Item(int index) const { return items_[static_cast<std::size_t>(index)]; }
  int RowHeight() const;
  void DrawMark(TCanvas& canvas, TPoint at, bool chosen);

  std::vector<std::string> items_;
  int value_;
};
