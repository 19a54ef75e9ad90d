// The results list: each row shows its line padded with blanks or cut to
// exactly as many characters as the row is wide, so the highlight bar runs
// across the whole row.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/list_box.h"

class TResultsListBox : public TListBox {
 public:
  using TListBox::TListBox;

  // `text` padded or cut to maxWidth div 8 characters.
  static std::string FitToWidth(std::string_view text, int maxWidth);
  std::string ItemText(int index, int maxWidth) const override;
};
