// What the activities below the application may ask of it: the popup menus
// of their views and the posted command. The application object implements
// this; the test session, the statistics and the item editor reach the
// application only through it, never through the application class itself.
#pragma once

#include "toolkit/events.h"

// Which statistics dialog asks for the menu: the results list also saves
// its workbook.
enum class TStatisticsMenu { kResults, kSession };

class TAppMenus {
 public:
  virtual ~TAppMenus() = default;
  // Show their menu and post the chosen command, if any, for the view that
  // opened it.
  virtual void ShowSessionMenu() = 0;
  virtual void ShowEditorMenu() = 0;
  virtual void ShowStatisticsMenu(TStatisticsMenu menu) = 0;
  // Puts a command event into the program's one posted-event slot.
  virtual void PostCommand(TCommand command) = 0;
};
