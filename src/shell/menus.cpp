/*
 * Builds the entries of the popup menus, pairing each title with the command it gives. Every call
 * returns a new list and nothing is remembered between calls, so the mode or the kind of dialog
 * comes in as an argument. The main menu ends with cmQuit, while the session, editor and
 * statistics menus end with cmLeave.
 */
#include "shell/menus.h"

#include <string>

#include "kit/commands.h"
#include "platform/cp866.h"

// In the teacher's form some marked letters occur twice, as in the two editors, so a letter alone
// does not tell the entries apart.
std::vector<TMenuItem> MainMenuItems(bool teacherMode) {
  if (!teacherMode)
    return {TMenuItem::CommandItem("~В~ыполнять задания"_cp, cmRunTest), TMenuItem::CommandItem("~В~ыход"_cp, cmQuit)};
  return {
      TMenuItem::CommandItem("~В~ыполнять задания"_cp, cmRunTest),
      TMenuItem::SeparatorItem(),
      TMenuItem::CommandItem("~Р~едактор вопросов"_cp, cmItemEditor),
      TMenuItem::CommandItem("~У~паковка вопросов"_cp, cmPackItems),
      TMenuItem::CommandItem("~Р~едактор учащихся"_cp, cmPupilEditor),
      TMenuItem::SeparatorItem(),
      TMenuItem::CommandItem("~С~татистика"_cp, cmStatistics),
      TMenuItem::CommandItem("~У~даление статистики "_cp, cmDeleteStatistics),
      TMenuItem::CommandItem("~Н~аблюдение"_cp, cmMonitor),
      TMenuItem::SeparatorItem(),
      TMenuItem::CommandItem("~В~ыход"_cp, cmQuit),
  };
}

std::vector<TMenuItem> SessionMenuItems() {
  // "Back to the item" only closes the menu.
  return {TMenuItem::Dismiss("~В~ернуться к заданию"_cp), TMenuItem::CommandItem("~П~рервать выполнение"_cp, cmLeave)};
}

// The key names are plain text passed along with the entry; no key is bound to a command here.
std::vector<TMenuItem> EditorMenuItems() {
  return {
      TMenuItem::CommandItem("~С~охранить задание "_cp, cmSaveItem, "F2"),
      TMenuItem::CommandItem("~Н~овое задание "_cp, cmNewItem),
      TMenuItem::CommandItem("~С~ледующее задание "_cp, cmNextItem, "Pg Dn"),
      TMenuItem::CommandItem("~П~редыдущее задание"_cp, cmPrevItem, "Pg Up"),
      TMenuItem::CommandItem("~У~далить задание   "_cp, cmDeleteItem, "F8"),
      TMenuItem::CommandItem("~Р~исунок вопроса   "_cp, cmItemPicture, "F4"),
      TMenuItem::CommandItem("Настройки ~к~онтрольной"_cp, cmTestSettings, "F9"),
      TMenuItem::CommandItem("~В~ыход"_cp, cmLeave),
  };
}

// The list is built in steps because only the results list has the workbook entry, which must come
// before the exit.
std::vector<TMenuItem> StatisticsMenuItems(TStatisticsMenu menu) {
  std::vector<TMenuItem> items{TMenuItem::CommandItem("~П~ечать"_cp, cmPrint, "F5")};
  if (menu == TStatisticsMenu::kResults)
    items.push_back(TMenuItem::CommandItem("~Т~аблица Excel"_cp, cmSaveWorkbook, "F2"));
  items.push_back(TMenuItem::CommandItem("~В~ыход"_cp, cmLeave));
  return items;
}
