#include "ui/ui_checks.h"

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

}  // namespace testing_support
