/*
 * Reads menus, lists and memos out of the screen's modal view. A missing view gives an empty
 * result or -1 rather than a failed check, so a test notices it only through what it compares.
 */
#include "ui/ui_checks.h"

#include <algorithm>
#include <functional>

namespace testing_support {

std::vector<std::string> MenuRows(const TUiScreen& screen) {
  const TViewInfo modal = screen.Modal();
  if (modal.Role != "menu") return {};
  return ItemsUtf8(modal);
}

std::vector<std::string> ListEntries(const TUiScreen& screen) {
  const TViewInfo modal = screen.Modal();
  const TViewInfo* list = FindView(modal, "list");
  return list ? ItemsUtf8(*list) : std::vector<std::string>{};
}

int ListFocus(const TUiScreen& screen) {
  const TViewInfo modal = screen.Modal();
  const TViewInfo* list = FindView(modal, "list");
  return list ? list->Selected : -1;
}

TUiScript& Pick(TUiScript& s, std::string utf8) {
  return s
      .Decide([utf8](const TUiScreen& screen) {
        const std::vector<std::string> entries = ListEntries(screen);
        TUiScript next;
        // The search runs down from the focus: focus 0 and a match at index 2 give two Downs. A
        // text that is absent or above the focus gives one Down for each entry from the focus on,
        // and the Enter still follows.
        for (auto i = static_cast<std::size_t>(std::max(ListFocus(screen), 0));
             i < entries.size() && entries[i] != utf8; ++i)
          next.Key(kbDown);
        return next;
      })
      .Key(kbEnter);
}

std::vector<std::string> Memos(const TUiScreen& screen) {
  std::vector<std::string> texts;
  const std::function<void(const TViewInfo&)> walk = [&](const TViewInfo& view) {
    if (view.Role == "memo") texts.push_back(TextUtf8(view));
    for (const auto& child : view.Children) walk(child);
  };
  walk(screen.Modal());
  return texts;
}

}  // namespace testing_support
