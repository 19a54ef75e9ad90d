#include "shell/testing_app.h"

#include <utility>

#include "kit/commands.h"
#include "platform/cp866.h"
#include "shell/menus.h"
#include "shell/password_dialog.h"
#include "toolkit/message_box.h"
#include "toolkit/status_line.h"

namespace {

std::string RefusedPasswordText(shell::TTeacherPassword::TState state) {
  using TState = shell::TTeacherPassword::TState;
  const std::string_view file = shell::TTeacherPassword::kFileName;
  std::string text(1, '\x03');
  switch (state) {
    case TState::kUnreadable:
      text.append("Файл пароля учителя "_cp).append(file).append(" нельзя прочитать."_cp);
      break;
    case TState::kNotAFile:
      text.append("На месте файла пароля учителя "_cp).append(file).append(" - не файл."_cp);
      break;
    default: text.append("Файл пароля учителя "_cp).append(file).append(" повреждён."_cp); break;
  }
  text += "\r\x03Режим учителя не включён. Чтобы снова задать пароль, удалите этот файл."_cp;
  return text;
}

// The main menu's commands that start an activity.
constexpr std::pair<TCommand, void (TActivities::*)()> kActivities[] = {
    {cmRunTest, &TActivities::TakeTest},        {cmItemEditor, &TActivities::EditTest},
    {cmPupilEditor, &TActivities::PupilEditor}, {cmStatistics, &TActivities::BrowseStatistics},
    {cmMonitor, &TActivities::Monitor},         {cmDeleteStatistics, &TActivities::DeleteStatistics},
    {cmPackItems, &TActivities::PackItemTexts},
};

}  // namespace

TTestingApp::TTestingApp(TScreenBackend& backend, const platform::TClock& clock, TStartup startup)
    : TProgram(backend, clock), startup_(std::move(startup)) {
  InitScreen();
}

TTestingApp::~TTestingApp() = default;

std::unique_ptr<TView> TTestingApp::InitMenuBar(const TRect& bounds) {
  // The bar shows nothing and is never used; it only keeps the top strip.
  return std::make_unique<TView>(bounds);
}

std::unique_ptr<TStatusLine> TTestingApp::InitStatusLine(const TRect& bounds) {
  return std::make_unique<TStatusLine>(bounds, std::vector<TStatusItem>{
                                                   {std::string("~F1~-Помощь"_cp), kbF1, cmHelp},
                                                   {std::string("~Esc~-Меню"_cp), kbNoKey, cmPopupMenu},
                                                   {std::string(), kbShiftF3, cmClose},
                                               });
}

void TTestingApp::Run(TActivities& activities) {
  SettleTeacherMode();
  // Leaving the main menu without a choice opens it again, and so does the
  // end of every activity: only its exit item ends the run.
  for (;;) {
    const std::optional<TCommand> chosen = ShowMainMenu();
    if (chosen == cmQuit) return;
    if (chosen) RunActivity(activities, *chosen);
  }
}

void TTestingApp::SettleTeacherMode() {
  TModes& modes = startup_.Modes;
  if (modes.TeacherMode && startup_.Password.Refused()) {
    // A record that is there but cannot be used never stands for the empty
    // password, and is never overwritten: the teacher is told how to reset it.
    MessageBox(*this, RefusedPasswordText(startup_.Password.State()), mfError | mfOKButton);
    modes.TeacherMode = false;
  }
  if (modes.TeacherMode) {
    TPasswordDialog dialog(startup_.Password);
    modes.TeacherMode = ExecView(dialog) == cmOK;
  }
  if (modes.TeacherMode && startup_.NewPasswordGiven)
    shell::TTeacherPassword::SetTeacherPassword(startup_.Folder, startup_.NewPassword);
  modes.TeacherConfirmed = modes.TeacherMode;
}

std::optional<TCommand> TTestingApp::ShowMainMenu() {
  TMenuBox menu(MainMenuItems(startup_.Modes.TeacherMode));
  mainMenu_ = &menu;
  const std::optional<TCommand> chosen = menu.Execute(Desktop());
  mainMenu_ = nullptr;
  return chosen;
}

void TTestingApp::RunActivity(TActivities& activities, TCommand command) {
  for (const auto& [activityCommand, activity] : kActivities)
    if (command == activityCommand) (activities.*activity)();
}

void TTestingApp::ShowPopup(std::vector<TMenuItem> items) {
  TMenuBox menu(std::move(items));
  if (const std::optional<TCommand> chosen = menu.Execute(Desktop())) PostCommand(*chosen);
}

void TTestingApp::ShowSessionMenu() { ShowPopup(SessionMenuItems()); }

void TTestingApp::ShowEditorMenu() { ShowPopup(EditorMenuItems()); }

void TTestingApp::ShowStatisticsMenu() { ShowPopup(StatisticsMenuItems()); }

void TTestingApp::OnWindowCloseRequest() {
  if (mainMenu_) mainMenu_->ChooseCommand(cmQuit);
}
