// What the activities below the application may ask of it: its popup menus
// and its posted command. The application object implements this; the test
// session, the statistics and the item editor reach the application only
// through it, never through the application class itself.
#pragma once

#include <cstdint>

class TAppMenus {
 public:
  virtual ~TAppMenus() = default;
  // Shows the main menu of the current mode and posts the chosen command (0
  // included).
  virtual void ShowMainMenu() = 0;
  // Show their menu and post the chosen command unless it is 0.
  virtual void ShowSessionMenu() = 0;
  virtual void ShowEditorMenu() = 0;
  virtual void ShowStatisticsMenu() = 0;
  // Puts a command event into the program's one posted-event slot.
  virtual void PostCommand(std::uint16_t command) = 0;
};
