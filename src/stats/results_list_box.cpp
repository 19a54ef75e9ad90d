/*
 * Pads or cuts with a single resize: a maxWidth of 433 gives 54 characters, a negative one gives
 * none.
 */
#include "stats/results_list_box.h"

#include <algorithm>

std::string TResultsListBox::FitToWidth(std::string_view text, int maxWidth) {
  std::string fitted(text);
  fitted.resize(static_cast<std::size_t>(std::max(0, maxWidth / kCellWidth)), ' ');
  return fitted;
}

std::string TResultsListBox::ItemText(int index, int maxWidth) const {
  return FitToWidth(Items()[static_cast<std::size_t>(index)], maxWidth);
}
