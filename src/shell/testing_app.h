// The application object: owns the screen, shows the popup menus and runs
// the activity each command of the main menu stands for. Outside an activity
// the main menu is always open.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/teacher_password.h"
#include "help/help_topics.h"
#include "kit/app_menus.h"
#include "kit/app_state.h"
#include "platform/data_folder.h"
#include "shell/activities.h"
#include "toolkit/menu_box.h"
#include "toolkit/program.h"

class TTestingApp : public TProgram, public TAppMenus {
 public:
  // What start-up hands over, named after the flags of the command line.
  struct TStartup {
    platform::TDataFolder& Folder;
    TModes& Modes;
    const shell::TTeacherPassword& Password;
    bool NewPasswordGiven = false;
    std::string NewPassword;  // already upper-cased and cut
  };

  // Builds the screen; nothing is shown before Run.
  TTestingApp(TScreenBackend& backend, const platform::TClock& clock, TStartup startup);
  ~TTestingApp() override;

  // In teacher mode asks for the password first, which settles the operating
  // mode; then shows the main menu, runs the activity chosen there and shows
  // the main menu again, until its exit item is chosen.
  void Run(TActivities& activities);

  void ShowSessionMenu() override;
  void ShowEditorMenu() override;
  void ShowStatisticsMenu(TStatisticsMenu menu) override;
  void PostCommand(TCommand command) override { PutEvent(TEvent::CommandEvent(command)); }

  // Closing the window while the main menu is open acts as its exit item;
  // during an activity it is ignored.
  void OnWindowCloseRequest() override;
  // F1: the help of the screen in front, in a window over it.
  bool ShowHelp(std::uint16_t helpCtx) override;

 protected:
  std::unique_ptr<TView> InitMenuBar(const TRect& bounds) override;
  std::unique_ptr<TStatusLine> InitStatusLine(const TRect& bounds) override;

 private:
  // The password step of start-up: a refused password record is reported and
  // leaves pupil mode; otherwise the teacher's password is asked for, and a
  // new one given on the command line is stored once it was confirmed.
  void SettleTeacherMode();
  // The main menu of the current mode; the command chosen, none when it was
  // left without a choice.
  std::optional<TCommand> ShowMainMenu();
  // The activity `command` stands for; nothing for any other command.
  void RunActivity(TActivities& activities, TCommand command);
  // Shows a popup menu of an activity's view and posts the chosen command.
  void ShowPopup(std::vector<TMenuItem> items, help::TTopic topic);

  TStartup startup_;
  TMenuBox* mainMenu_ = nullptr;                      // while the main menu is open
  help::TTopic activityTopic_ = help::TTopic::kNone;  // of the activity that runs
};
