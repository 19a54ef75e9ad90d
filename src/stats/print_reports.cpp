#include "stats/print_reports.h"

#include "platform/cp866.h"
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

}  // namespace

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
  }
  const platform::TReportOutcome outcome = context.Printer.EndReport(completed);
  if (!outcome.Failed()) return completed;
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
  PrintReport(context, {selection.CurrentClassName, test}, ResultsReportLines(dialog.Title(), rows));
}

void PrintSession(TStatsContext& context, const TSessionDialog& dialog) {
  const TResultLine& line = dialog.Line();
  const std::string& className = context.Selection.CurrentClassName;
  PrintReport(context, {className, line.Session->Test}, SessionReportLines(line, className, dialog.Extras()));
}

}  // namespace stats
