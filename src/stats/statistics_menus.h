// The popup menus the statistics open, reached through the application
// that shows them.
#pragma once

class TStatisticsMenus {
 public:
  virtual ~TStatisticsMenus() = default;
  // Shows the main menu and posts the chosen command (0 when none).
  virtual void ShowMainMenu() = 0;
  // Shows "~П~ечать" / "~В~ыход" and posts the chosen command, if any.
  virtual void ShowStatisticsMenu() = 0;
};
