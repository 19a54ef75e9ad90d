// The popup menus: the main menu in its two forms, the session menu, the
// editor menu and the statistics menu.
#pragma once

#include <vector>

#include "toolkit/menu_box.h"

std::vector<TMenuItem> MainMenuItems(bool teacherMode);
std::vector<TMenuItem> SessionMenuItems();
std::vector<TMenuItem> EditorMenuItems();
std::vector<TMenuItem> StatisticsMenuItems();
