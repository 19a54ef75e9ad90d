// The popup menus: the main menu in its two forms, the session menu, the
// editor menu and the statistics menu of each of the two dialogs.
#pragma once

#include <vector>

#include "kit/app_menus.h"
#include "toolkit/menu_box.h"

std::vector<TMenuItem> MainMenuItems(bool teacherMode);
std::vector<TMenuItem> SessionMenuItems();
std::vector<TMenuItem> EditorMenuItems();
// The results list's has "~Т~аблица Excel" (F2) between the two.
std::vector<TMenuItem> StatisticsMenuItems(TStatisticsMenu menu);
