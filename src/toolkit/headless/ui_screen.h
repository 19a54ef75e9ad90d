// The screen as a test sees it: the visible text runs, the view tree of the
// program and its modal runs, and a PNG for people to look at. Texts given to
// and returned by these helpers are UTF-8.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/screen_buffer.h"
#include "toolkit/view_info.h"

class TProgram;

class TUiScreen {
 public:
  TUiScreen(const TScreenBuffer& screen, const TProgram& program);

  // Every visible run of text, top to bottom, left to right, in UTF-8.
  std::vector<std::string> TextLines() const;
  // The characters the screen shows only in part (their ink cut by the edge
  // of the view that drew them), as runs in UTF-8; empty when every visible
  // glyph is drawn whole.
  std::vector<std::string> CutTextLines() const;
  // Whether some visible run of text contains `utf8` (never for an empty text
  // or one with characters cp866 lacks).
  bool Shows(std::string_view utf8) const;
  // The tree of the innermost modal view (the program when none runs).
  TViewInfo Modal() const;
  // The title of the innermost modal window, empty when it has none.
  std::string ModalTitle() const;
  // The role of the innermost modal view ("dialog", "menu", ...).
  std::string ModalRole() const;
  // The whole program with its modal views.
  TViewInfo Tree() const;
  const TScreenBuffer& Buffer() const { return screen_; }
  bool SavePng(const std::filesystem::path& file) const;

 private:
  const TScreenBuffer& screen_;
  const TProgram& program_;
};

// Depth-first search of a view tree for the first view with `role` whose text
// (UTF-8) contains `text` (any text when empty).
const TViewInfo* FindView(const TViewInfo& tree, std::string_view role, std::string_view utf8Text = {});
// A view's items or text in UTF-8.
std::vector<std::string> ItemsUtf8(const TViewInfo& view);
std::string TextUtf8(const TViewInfo& view);
