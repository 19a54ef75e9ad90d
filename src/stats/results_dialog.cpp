/*
 * Gathers a class's sessions for one test into rows once, at construction; opening a session and
 * printing then work from those members rather than reading the log again. A row leads to its
 * session, and the session to the extras and answers handed to the session dialog. Events are
 * handled here only for saving the workbook; the rest go to the base dialog.
 */
#include "stats/results_dialog.h"

#include "data/people/pupil_list.h"
#include "kit/commands.h"
#include "kit/help_topic.h"
#include "platform/cp866.h"
#include "session/session_loading.h"
#include "stats/print_reports.h"
#include "stats/session_dialog.h"
#include "stats/workbook_export.h"
#include "text/formatter.h"
#include "toolkit/message_box.h"

namespace {

// The dialog's outer size, and the list's, centred in the client area.
constexpr int kWidth = 465, kHeight = 420;
constexpr int kListWidth = 433, kListHeight = 380;

// The class and the test, and the test's title when it has one.
std::string ResultsTitle(const std::string& className, std::uint8_t test, const std::string& title) {
  std::string text = className + FormatStr(" /Контрольная %2d"_cp, {test});
  if (!title.empty()) text.append("  ").append(title);
  return text;
}

// Without usable side data the title is empty, and ResultsTitle then leaves out its part of the
// heading.
std::string TitleOf(TStatsContext& context, std::uint8_t test) {
  const side::TSideFileRead& read = context.Sides.Get(context.Folder, test);
  return read.Usable() ? read.File.Settings.Title : std::string();
}

}  // namespace

// Members are built in declaration order, not in the order of this list: sessions_ must stay
// declared before tests_, which is constructed from it.
TResultsDialog::TResultsDialog(TStatsContext& context, std::uint8_t test)
    : TStatisticsDialog(context, TStatisticsMenu::kResults, kWidth, kHeight,
                        ResultsTitle(context.Selection.CurrentClassName, test, TitleOf(context, test))),
      test_(test),
      sessions_(LoadSessionsForResults(context.Program, context.Folder, test, context.Selection)),
      tests_(sessions_, context.Folder, context.Index, test, TitleOf(context, test)) {
  SetHelpTopic(*this, help::TTopic::kResults);
  const int x = (ClientWidth() - kListWidth) / 2, y = (ClientHeight() - kListHeight) / 2;
  resultList_ = &Insert(std::make_unique<TResultsListBox>(TRect{x, y, x + kListWidth, y + kListHeight}));

  const TCurrentSelection& selection = context.Selection;
  const people::TPupilCollection pupils = people::LoadPupilList(context.Folder, selection.CurrentClassNumber);
  resultLines_ = stats::BuildResultLines(pupils, sessions_, selection.CurrentClassName);
  resultList_->SetList(resultLines_.Texts(), 0);
  resultList_->Focus();
}

bool TResultsDialog::OnEnter() {
  // A negative focus must be caught before the cast to std::size_t, which would turn -1 into a
  // huge index.
  if (resultLines_.Empty() || resultList_->Focused() < 0) return true;
  const stats::TResultLine& line = resultLines_.At(static_cast<std::size_t>(resultList_->Focused()));
  if (!line.Session) {
    MessageBox(Context().Program, "Информации о выпол- нении работы НЕТ."_cp, mfWarning | mfOKButton);
    return true;
  }
  TSessionDialog dialog(Context(), line, tests_.ExtrasOf(*line.Session), tests_.AnswerDetails(*line.Session));
  Context().Program.Desktop().ExecView(dialog);
  return true;
}

void TResultsDialog::Print() { stats::PrintResults(Context(), *this); }

void TResultsDialog::HandleEvent(TEvent& event) {
  // F2 is turned into the command so that the key and the menu entry share the branch below.
  if (event.IsKey(kbF2)) event = TEvent::CommandEvent(cmSaveWorkbook);
  if (event.IsCommand(cmSaveWorkbook)) {
    ClearEvent(event);
    // Noted before the save so that focus can return to the same view afterwards.
    TView* focused = Current();
    stats::SaveResultsWorkbook(Context(), *this);
    if (focused) focused->Focus();
    return;
  }
  TStatisticsDialog::HandleEvent(event);
}
