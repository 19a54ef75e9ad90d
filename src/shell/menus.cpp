#include "shell/menus.h"

#include <string>

#include "kit/commands.h"
#include "platform/cp866.h"

std::vector<TMenuItem> MainMenuItems(bool teacherMode) {
  if (!teacherMode)
    return {TMenuItem::Command("~В~ыполнять задания"_cp, cmRunTest), TMenuItem::Command("~В~ыход"_cp, cmQuit)};
  return {
      TMenuItem::Command("~В~ыполнять задания"_cp, cmRunTest),
      TMenuItem::Separator(),
      TMenuItem::Command("~Р~едактор вопросов"_cp, cmItemEditor),
      TMenuItem::Command("~У~паковка вопросов"_cp, cmPackItems),
      TMenuItem::Command("~Р~едактор учащихся"_cp, cmPupilEditor),
      TMenuItem::Separator(),
      TMenuItem::Command("~С~татистика"_cp, cmStatistics),
      TMenuItem::Command("~У~даление статистики "_cp, cmDeleteStatistics),
      TMenuItem::Separator(),
      TMenuItem::Command("~В~ыход"_cp, cmQuit),
  };
}

std::vector<TMenuItem> SessionMenuItems() {
  // "Back to the item" only closes the menu.
  return {TMenuItem::Dismiss("~В~ернуться к заданию"_cp), TMenuItem::Command("~П~рервать выполнение"_cp, cmLeave)};
}

std::vector<TMenuItem> EditorMenuItems() {
  return {
      TMenuItem::Command("~С~охранить задание "_cp, cmSaveItem, "F2"),
      TMenuItem::Command("~Н~овое задание "_cp, cmNewItem),
      TMenuItem::Command("~С~ледующее задание "_cp, cmNextItem, "Pg Dn"),
      TMenuItem::Command("~П~редыдущее задание"_cp, cmPrevItem, "Pg Up"),
      TMenuItem::Command("~У~далить задание   "_cp, cmDeleteItem, "F8"),
      TMenuItem::Command("Настройки ~к~онтрольной"_cp, cmTestSettings, "F9"),
      TMenuItem::Command("~В~ыход"_cp, cmLeave),
  };
}

std::vector<TMenuItem> StatisticsMenuItems() {
  return {TMenuItem::Command("~П~ечать"_cp, cmPrint, "F5"), TMenuItem::Command("~В~ыход"_cp, cmLeave)};
}
