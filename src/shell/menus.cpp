#include "shell/menus.h"

#include <string>

#include "platform/cp866.h"
#include "shell/commands.h"

namespace {

TMenuItem Item(std::string_view text, std::uint16_t command, std::string_view keyLabel = {}) {
  TMenuItem item;
  item.text = std::string(text);
  item.command = command;
  item.keyLabel = std::string(keyLabel);
  return item;
}

}  // namespace

std::vector<TMenuItem> MainMenuItems(bool teacherMode) {
  if (!teacherMode) return {Item("~В~ыполнять задания"_cp, cmRunTest), Item("~В~ыход"_cp, cmQuit)};
  return {
      Item("~В~ыполнять задания"_cp, cmRunTest),
      TMenuItem::Separator(),
      Item("~Р~едактор вопросов"_cp, cmItemEditor),
      Item("~У~паковка вопросов"_cp, cmPackItems),
      Item("~Р~едактор учащихся"_cp, cmPupilEditor),
      TMenuItem::Separator(),
      Item("~С~татистика"_cp, cmStatistics),
      Item("~У~даление статистики "_cp, cmDeleteStatistics),
      TMenuItem::Separator(),
      Item("~В~ыход"_cp, cmQuit),
  };
}

std::vector<TMenuItem> SessionMenuItems() {
  return {Item("~В~ернуться к заданию"_cp, cmBackToItem), Item("~П~рервать выполнение"_cp, cmLeave)};
}

std::vector<TMenuItem> EditorMenuItems() {
  return {
      Item("~С~охранить задание "_cp, cmSaveItem, "F2"),
      Item("~Н~овое задание "_cp, cmNewItem),
      Item("~С~ледующее задание "_cp, cmNextItem, "Pg Dn"),
      Item("~П~редыдущее задание"_cp, cmPrevItem, "Pg Up"),
      Item("~У~далить задание   "_cp, cmDeleteItem, "F8"),
      Item("~В~ыход"_cp, cmLeave),
  };
}

std::vector<TMenuItem> StatisticsMenuItems() {
  return {Item("~П~ечать"_cp, cmPrint, "F5"), Item("~В~ыход"_cp, cmLeave)};
}
