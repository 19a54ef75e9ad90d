// What a view shows, as data: the screen read back as a tree, for tests and
// for anyone who wants to know what is on the screen without looking at pixels.
#pragma once

#include <string>
#include <vector>

#include "toolkit/geometry.h"

struct TViewInfo {
  std::string Role;                // "dialog", "text", "label", "input", "list", ...
  std::string Title;               // a window's title
  std::string Text;                // what a text, label, line, memo or button shows (cp866)
  std::vector<std::string> Items;  // entries of a list, radio group or menu
  int Selected = -1;               // focused entry, chosen radio button, highlighted menu item
  bool Focused = false;            // the view is on the focus chain of the modal view
  TRect Bounds;                    // in screen pixels
  std::vector<TViewInfo> Children;
};
