#include "shell/testing_app.h"

#include "data/session/session_journal.h"
#include "data/session/session_log_reset.h"
#include "kit/commands.h"
#include "platform/cp866.h"
#include "shell/menus.h"
#include "shell/password_dialog.h"
#include "toolkit/menu_box.h"
#include "toolkit/message_box.h"
#include "toolkit/status_line.h"

namespace {

std::string RefusedPasswordText(shell::TTeacherPassword::TState state) {
  using TState = shell::TTeacherPassword::TState;
  const std::string_view file = shell::TTeacherPassword::kFileName;
  std::string text(1, '\x03');
  switch (state) {
    case TState::Unreadable: text.append("Файл пароля учителя "_cp).append(file).append(" нельзя прочитать."_cp); break;
    case TState::NotAFile:
      text.append("На месте файла пароля учителя "_cp).append(file).append(" - не файл."_cp);
      break;
    default: text.append("Файл пароля учителя "_cp).append(file).append(" повреждён."_cp); break;
  }
  text += "\r\x03Режим учителя не включён. Чтобы снова задать пароль, удалите этот файл."_cp;
  return text;
}

}  // namespace

TTestingApp::TTestingApp(TScreenBackend& backend, const platform::Clock& clock, TStartup startup)
    : TProgram(backend, clock), folder_(startup.Folder), modes_(startup.Modes) {
  InitScreen();
  if (modes_.TeacherMode && startup.Password.Refused()) {
    // A record that is there but cannot be used never stands for the empty
    // password, and is never overwritten: the teacher is told how to reset it.
    MessageBox(*this, RefusedPasswordText(startup.Password.State()), mfError | mfOKButton);
    modes_.TeacherMode = false;
  }
  if (modes_.TeacherMode) {
    TPasswordDialog dialog(startup.Password);
    modes_.TeacherMode = ExecView(dialog) == cmOK;
  }
  if (modes_.TeacherMode && startup.NewPasswordGiven)
    shell::TTeacherPassword::SetTeacherPassword(folder_, startup.NewPassword);
  modes_.TeacherConfirmed = modes_.TeacherMode;
  ShowMainMenu();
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

std::uint16_t TTestingApp::RunPopup(TMenuBox& menu) { return menu.Execute(Desktop()); }

void TTestingApp::ShowMainMenu() {
  TMenuBox menu(MainMenuItems(modes_.TeacherMode));
  mainMenu_ = &menu;
  const std::uint16_t result = RunPopup(menu);
  mainMenu_ = nullptr;
  PostCommand(result);
}

void TTestingApp::ShowSessionMenu() {
  TMenuBox menu(SessionMenuItems());
  if (const std::uint16_t result = RunPopup(menu)) PostCommand(result);
}

void TTestingApp::ShowEditorMenu() {
  TMenuBox menu(EditorMenuItems());
  if (const std::uint16_t result = RunPopup(menu)) PostCommand(result);
}

void TTestingApp::ShowStatisticsMenu() {
  TMenuBox menu(StatisticsMenuItems());
  if (const std::uint16_t result = RunPopup(menu)) PostCommand(result);
}

void TTestingApp::OnWindowCloseRequest() {
  if (mainMenu_) mainMenu_->EndModal(cmQuit);
}

void TTestingApp::DeleteStatistics() {
  // Not while a session runs on another PC: its records would follow into
  // the emptied log, headless.
  const auto noSession =
      folder_.Lock(session::kRunningSessionsLock, platform::LockKind::kExclusive, platform::LockWait::kTry);
  if (!noSession) {
    MessageBox(*this, "Идёт тестирование. Удалить статистику можно, когда все ученики закончат работу."_cp,
               mfError | mfOKButton);
    return;
  }
  const std::uint16_t answer = MessageBox(*this, "Действительно хотите удалить сведения о выполнении работ?"_cp,
                                          mfConfirmation | mfYesNo | mfLastIsDefault);
  if (answer != cmYes) return;
  // The emptied log is kept as Statist.bak; a deletion that could not be done
  // whole is reported, and then the log holds what it held.
  switch (session::EmptySessionLog(folder_)) {
    case session::TLogReset::kEmptied: break;
    case session::TLogReset::kNotCopied:
      MessageBox(*this, "Статистика не удалена: не удалось записать её копию Statist.bak."_cp, mfError | mfOKButton);
      break;
    case session::TLogReset::kNotEmptied:
      MessageBox(*this, "Статистика не удалена: не удалось записать файл Statist.prn."_cp, mfError | mfOKButton);
      break;
  }
}

void TTestingApp::HandleEvent(TEvent& event) {
  if (event.what != evCommand) {
    TProgram::HandleEvent(event);
    return;
  }
  switch (event.command) {
    case cmRunTest:
      ClearEvent(event);
      activities_->TakeTest();
      break;
    case cmItemEditor: activities_->EditTest(); break;
    case cmPupilEditor:
      activities_->PupilEditor();
      ClearEvent(event);
      ShowMainMenu();
      break;
    case cmStatistics: activities_->BrowseStatistics(); break;
    case cmDeleteStatistics:
      DeleteStatistics();
      ShowMainMenu();
      break;
    case cmPackItems:
      activities_->PackItemTexts();
      ShowMainMenu();
      break;
    case cmQuit: break;
    default:
      ShowMainMenu();
      ClearEvent(event);
      break;
  }
  if (event.what != evNothing) TProgram::HandleEvent(event);
  ClearEvent(event);
}
