#include "stats/print_reports.h"

#include <filesystem>
#include <memory>

#include "data/session/mark.h"
#include "data/side/folder_settings.h"
#include "platform/cp866.h"
#include "results/designed_reports.h"
#include "results/report_printer.h"
#include "results/report_texts.h"
#include "stats/results_dialog.h"
#include "stats/session_dialog.h"
#include "stats/status_window.h"
#include "toolkit/message_box.h"

namespace stats {
namespace {

// The lines of the results list are taken as a row of the full screen width
// shows them.
constexpr int kPrintedRowWidth = 640;

// The box shown first, and the one shown when the printer is not ready.
constexpr std::string_view kPrepareWarning = "Подготовьте принтер к работе."_cp;
constexpr std::string_view kNotReady =
    "Подготовьте принтер к работе.\rВыполните Ok для продолжения.\rCancel - для отмены."_cp;
// The box of a report that failed at its end, before what failed.
constexpr std::string_view kNotDelivered = "Отчёт не выведен."_cp;

// What both designed reports head with.
TReportHeading HeadingOf(const TStatsContext& context, std::uint8_t test) {
  return {side::ReadFolderSettings(context.Folder).School, context.Selection.CurrentClassName, test,
          context.Program.Clock().Today()};
}

}  // namespace

void ShowFileWritten(TProgram& program, std::string_view what, const std::string& pathUtf8) {
  const std::filesystem::path path(pathUtf8);
  std::string text(what);
  text.append(1, session::kTextLineBreak).append(cp866::FromUtf8(path.filename().string()));
  text.append(1, session::kTextLineBreak)
      .append("в папке"_cp)
      .append(1, session::kTextLineBreak)
      .append(cp866::FromUtf8(path.parent_path().string()));
  MessageBox(program, text, mfInformation | mfOKButton);
}

bool PrintReport(TStatsContext& context, const platform::TReportInfo& report, const std::vector<std::string>& lines) {
  TProgram& program = context.Program;
  if (MessageBox(program, kPrepareWarning, mfWarning | mfOKButton) != cmOK) return false;
  context.Printer.BeginReport(report);
  bool completed = true;
  {
    const TPrintStatusWindow statusWindow(program);
    TReportPrinter printer(context.Printer, [&program] {
      // Its text tells to press "Ok" or "Cancel": so are its buttons called.
      const TMessageBoxTitles named{.Ok = "OK", .Cancel = "Cancel"};
      const bool goOn = MessageBox(program, kNotReady, mfError | mfOKCancel, named) == cmOK;
      program.PresentNow();  // the box is gone; the status window stays
      return goOn;
    });
    for (const std::string& line : lines)
      if (!printer.PrintLine(line)) {
        completed = false;
        break;
      }
    // The port may still hold the last lines: the teacher is asked, as between
    // lines, until it took them.
    if (completed) completed = printer.Finish();
  }
  const platform::TReportOutcome outcome = context.Printer.EndReport(completed);
  if (!outcome.Failed()) {
    if (completed && !outcome.WrittenTo.empty())
      ShowFileWritten(program, "Отчёт сохранён в файл"_cp, outcome.WrittenTo);
    return completed;
  }
  std::string text(kNotDelivered);
  text += '\r';
  text += cp866::FromUtf8(outcome.Failure);
  if (!text.ends_with('.')) text += '.';
  MessageBox(program, text, mfError | mfOKButton);
  return false;
}

void PrintResults(TStatsContext& context, const TResultsDialog& dialog) {
  std::vector<std::string> rows;
  const TResultsListBox& list = dialog.ResultList();
  for (int i = 0; i < list.Count(); ++i) rows.push_back(list.ItemText(i, kPrintedRowWidth));
  const TCurrentSelection& selection = context.Selection;
  const std::uint8_t test = dialog.Test();
  auto designed = std::make_shared<const platform::TDesignedReport>(
      DesignedResults(HeadingOf(context, test), dialog.Lines(), dialog.Sessions()));
  PrintReport(context, {selection.CurrentClassName, test, std::move(designed)},
              ResultsReportLines(dialog.Title(), rows));
}

void PrintSession(TStatsContext& context, const TSessionDialog& dialog) {
  const TResultLine& line = dialog.Line();
  const std::string& className = context.Selection.CurrentClassName;
  auto designed = std::make_shared<const platform::TDesignedReport>(
      DesignedSession(HeadingOf(context, line.Session->Test), line, dialog.Extras(), dialog.Answers(), context.Folder));
  PrintReport(context, {className, line.Session->Test, std::move(designed)},
              SessionReportLines(line, className, dialog.Extras()));
}

}  // namespace stats
