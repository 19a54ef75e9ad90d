/*
 * Settles once whether the run has teacher rights, then alternates between the main menu and the
 * activity picked from it. The mode lives in the caller's TModes, reached by reference through the
 * start-up data, so it must be settled before a menu is built from it. Main menu commands lead
 * straight to a method of TActivities, while those of the popup menus are posted as events. Two
 * pieces of state span calls: the pointer to the open main menu, which a window close request
 * tests, and the help topic of the running activity, which help falls back on.
 */
#include "shell/testing_app.h"

#include <utility>

#include "help/screen_help.h"
#include "kit/commands.h"
#include "kit/help_topic.h"
#include "platform/cp866.h"
#include "shell/help_window.h"
#include "shell/menus.h"
#include "shell/password_dialog.h"
#include "toolkit/message_box.h"
#include "toolkit/status_line.h"

namespace {

// The default branch words every state other than the two named as damage, so a call makes sense
// only after Refused() has been true.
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
  // The hex escape ends before the Cyrillic letter because that is no hex digit; a digit or a
  // letter from A to F placed there would be read as part of the escape.
  text += "\r\x03Режим учителя не включён. Чтобы снова задать пароль, удалите этот файл."_cp;
  return text;
}

// The main menu's commands that start an activity, and the help of the
// boxes an activity shows without a screen of its own.
struct TActivity {
  TCommand Command;
  void (TActivities::*Run)();
  help::TTopic Topic;
};
// Each command appears once, so at most one activity runs per choice. kNone leaves help without a
// topic to fall back on while that activity runs.
constexpr TActivity kActivities[] = {
    {cmRunTest, &TActivities::TakeTest, help::TTopic::kNone},
    {cmItemEditor, &TActivities::EditTest, help::TTopic::kNone},
    {cmPupilEditor, &TActivities::PupilEditor, help::TTopic::kNone},
    {cmStatistics, &TActivities::BrowseStatistics, help::TTopic::kNone},
    {cmMonitor, &TActivities::Monitor, help::TTopic::kNone},
    {cmDeleteStatistics, &TActivities::DeleteStatistics, help::TTopic::kDeletingStatistics},
    {cmPackItems, &TActivities::PackItemTexts, help::TTopic::kPacking},
};

}  // namespace

TTestingApp::TTestingApp(TScreenBackend& backend, const platform::TClock& clock, TStartup startup)
    : TProgram(backend, clock), startup_(std::move(startup)) {
  // Called from this constructor because virtual calls made while the base is still being
  // constructed would not reach the overrides of this class.
  InitScreen();
}

TTestingApp::~TTestingApp() = default;

std::unique_ptr<TView> TTestingApp::InitMenuBar(const TRect& bounds) {
  // The bar shows nothing and is never used; it only keeps the top strip.
  return std::make_unique<TView>(bounds);
}

std::unique_ptr<TStatusLine> TTestingApp::InitStatusLine(const TRect& bounds) {
  using help::HelpCtx;
  using help::TTopic;
  const TStatusItem help{std::string("~F1~-Помощь"_cp), kbF1, cmHelp};
  const TStatusItem menu{std::string("~Esc~-Меню"_cp), kbNoKey, cmPopupMenu};
  const TStatusItem close{std::string(), kbShiftF3, cmClose};
  return std::make_unique<TStatusLine>(bounds,
                                       std::vector<TStatusDef>{
                                           {{HelpCtx(TTopic::kChoiceEditor), HelpCtx(TTopic::kFixedAnswerEditor),
                                             HelpCtx(TTopic::kMessageEditor), HelpCtx(TTopic::kKindEditor)},
                                            {help,
                                             menu,
                                             {std::string("~F2~-Сохранить"_cp), kbF2, cmSaveItem},
                                             {std::string("~F4~-Рисунок"_cp), kbF4, cmItemPicture},
                                             {std::string("~F9~-Настройки"_cp), kbF9, cmTestSettings},
                                             close}},
                                           {{HelpCtx(TTopic::kClassListEditing)},
                                            {help,
                                             menu,
                                             {std::string("~Ins~-Добавить"_cp), kbIns, cmAddName},
                                             {std::string("~Del~-Удалить"_cp), kbDel, cmDeleteName},
                                             close}},
                                           {{HelpCtx(TTopic::kPupilListEditing)},
                                            {help,
                                             menu,
                                             {std::string("~Ins~-Добавить"_cp), kbIns, cmAddName},
                                             {std::string("~Del~-Удалить"_cp), kbDel, cmDeleteName},
                                             {std::string("~F7~-PIN-коды"_cp), kbF7, cmClassPins},
                                             {std::string("~F8~-Новый PIN"_cp), kbF8, cmResetPin},
                                             close}},
                                           {{}, {help, menu, close}},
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
    // Dropping the mode here also skips the password dialog and the storing of a new password
    // below.
    modes.TeacherMode = false;
  }
  if (modes.TeacherMode) {
    TPasswordDialog dialog(startup_.Password);
    // Any result other than cmOK continues the run in pupil mode instead of ending it.
    modes.TeacherMode = ExecView(dialog) == cmOK;
  }
  if (modes.TeacherMode && startup_.NewPasswordGiven)
    shell::TTeacherPassword::SetTeacherPassword(startup_.Folder, startup_.NewPassword);
  // Assigned on both outcomes, so a refused or cancelled password also clears a confirmation set
  // earlier.
  modes.TeacherConfirmed = modes.TeacherMode;
}

std::optional<TCommand> TTestingApp::ShowMainMenu() {
  TMenuBox menu(MainMenuItems(startup_.Modes.TeacherMode));
  SetHelpTopic(menu, startup_.Modes.TeacherMode ? help::TTopic::kMainMenuTeacher : help::TTopic::kMainMenuPupil);
  // The menu is a local object, so the pointer must not outlive this method; it is reset right
  // after Execute, otherwise a later close request would reach a destroyed menu.
  mainMenu_ = &menu;
  const std::optional<TCommand> chosen = menu.Execute(Desktop());
  mainMenu_ = nullptr;
  return chosen;
}

void TTestingApp::RunActivity(TActivities& activities, TCommand command) {
  for (const auto& [activityCommand, activity, topic] : kActivities) {
    if (command != activityCommand) continue;
    // Set before the call because help may be asked for while the activity runs, and reset
    // afterwards so the topic does not linger. cmDeleteStatistics, for example, runs with
    // kDeletingStatistics.
    activityTopic_ = topic;
    (activities.*activity)();
    activityTopic_ = help::TTopic::kNone;
  }
}

void TTestingApp::ShowPopup(std::vector<TMenuItem> items, help::TTopic topic) {
  TMenuBox menu(std::move(items));
  SetHelpTopic(menu, topic);
  if (const std::optional<TCommand> chosen = menu.Execute(Desktop())) PostCommand(*chosen);
}

void TTestingApp::ShowSessionMenu() { ShowPopup(SessionMenuItems(), help::TTopic::kSessionMenu); }

void TTestingApp::ShowEditorMenu() { ShowPopup(EditorMenuItems(), help::TTopic::kEditorMenu); }

void TTestingApp::ShowStatisticsMenu(TStatisticsMenu menu) {
  ShowPopup(StatisticsMenuItems(menu), help::TTopic::kStatisticsMenu);
}

bool TTestingApp::ShowHelp(std::uint16_t helpCtx) {
  // A box of its own says nothing of its screen: the activity it belongs to does.
  const help::TTopic topic = helpCtx != kNoHelpContext ? help::TopicOf(helpCtx) : activityTopic_;
  const help::TScreenHelp* screen = help::ScreenHelpOf(topic);
  if (!screen) return false;
  THelpWindow window(*screen);
  Desktop().ExecView(window);
  return true;
}

void TTestingApp::OnWindowCloseRequest() {
  // The choice comes back through ShowMainMenu like one made in the menu, so Run returns normally.
  if (mainMenu_) mainMenu_->ChooseCommand(cmQuit);
}
