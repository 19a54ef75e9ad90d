// The application object: owns the screen and the event loop, shows the
// popup menus and runs the activity each chosen command stands for. Outside an
// activity the main menu is always open.
#pragma once

#include <string>

#include "data/teacher_password.h"
#include "kit/app_menus.h"
#include "kit/app_state.h"
#include "platform/data_folder.h"
#include "shell/activities.h"
#include "toolkit/program.h"

class TMenuBox;

class TTestingApp : public TProgram, public TAppMenus {
 public:
  // What start-up hands over, named after the flags of the command line.
  struct TStartup {
    platform::DataFolder& Folder;
    TModes& Modes;
    const shell::TTeacherPassword& Password;
    bool NewPasswordGiven = false;
    std::string NewPassword;  // already upper-cased and cut
  };

  // Opens the screen, asks for the teacher password in teacher mode, fixes
  // the operating mode and shows the first main menu.
  TTestingApp(TScreenBackend& backend, const platform::Clock& clock, TStartup startup);
  ~TTestingApp() override;

  // Must be set before Run.
  void SetActivities(TActivities& activities) { activities_ = &activities; }

  void ShowMainMenu() override;
  void ShowSessionMenu() override;
  void ShowEditorMenu() override;
  void ShowStatisticsMenu() override;
  void PostCommand(std::uint16_t command) override { PutEvent(TEvent::Command(command)); }

  // The command handler.
  void HandleEvent(TEvent& event) override;
  // Closing the window while the main menu is open acts as its exit item;
  // during an activity it is ignored.
  void OnWindowCloseRequest() override;

 protected:
  std::unique_ptr<TView> InitMenuBar(const TRect& bounds) override;
  std::unique_ptr<TStatusLine> InitStatusLine(const TRect& bounds) override;

 private:
  std::uint16_t RunPopup(TMenuBox& menu);
  void DeleteStatistics();

  platform::DataFolder& folder_;
  TModes& modes_;
  TActivities* activities_ = nullptr;
  TMenuBox* mainMenu_ = nullptr;  // while the main menu is open
};
