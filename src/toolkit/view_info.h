// What a view shows, as data: the screen read back as a tree, for tests and
// for anyone who wants to know what is on the screen without looking at pixels.
#pragma once

#include <string>
#include <vector>

#include "toolkit/geometry.h"

struct TViewInfo {
  std::string role;                // "dialog", "text", "label", "input", "list", ...
  std::string title;               // a window's title
  std::string text;                // what a text, label, line, memo or button shows (cp866)
  std::vector<std::string> items;  // entries of a list, radio group or menu
  int selected = -1;               // focused entry, chosen radio button, highlighted menu item
  bool focused = false;            // the view is on the focus chain of the modal view
  TRect bounds;                    // in screen pixels
  std::vector<TViewInfo> children;
};
