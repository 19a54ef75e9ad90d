// Small checks on what the screen shows, shared by the flow tests.
#pragma once

#include <string>
#include <vector>

#include "toolkit/headless/ui_screen.h"
#include "toolkit/headless/ui_script.h"

namespace testing_support {

// The rows of the open menu box (UTF-8, "" for separator lines), or nothing
// when no menu is open.
std::vector<std::string> MenuRows(const TUiScreen& screen);
// The entries of the first list box of the modal view (UTF-8).
std::vector<std::string> ListEntries(const TUiScreen& screen);
// The focused entry of that list box, -1 when there is none.
int ListFocus(const TUiScreen& screen);
// Adds to `s` the keys that move the focused list of the modal view down to
// the entry `utf8` and pick it with Enter.
TUiScript& Pick(TUiScript& s, std::string utf8);
// The texts of the memos of the modal view (UTF-8), in the order of the tree.
std::vector<std::string> Memos(const TUiScreen& screen);

}  // namespace testing_support
