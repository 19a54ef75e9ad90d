// The printed reports of the two statistics dialogs. Each asks first to get
// the printer ready (Esc there prints nothing), shows the status window
// while it prints, and asks whether to go on whenever the printer is not
// ready; Cancel ends the report at once. A report that fails at its end (a
// PDF file that cannot be put in place, a job the queue refuses) is told in
// an error box that says what failed; one written to a PDF file says where.
#pragma once

#include <string>
#include <vector>

#include "printers/printer.h"
#include "stats/stats_context.h"

class TResultsDialog;
class TSessionDialog;

namespace stats {

// Prints `lines` one by one as one report about `report`. True when the
// whole report was printed and its port delivered it.
bool PrintReport(TStatsContext& context, const platform::TReportInfo& report, const std::vector<std::string>& lines);

// Says in a box the file's name and folder (UTF-8) after `what` (cp866).
void ShowFileWritten(TProgram& program, std::string_view what, const std::string& pathUtf8);

// The results list: the emphasized title, the lines, a form feed; a port
// that lays reports out itself gets the designed results of the class.
void PrintResults(TStatsContext& context, const TResultsDialog& dialog);
// The account of one session; designed, each answer whole.
void PrintSession(TStatsContext& context, const TSessionDialog& dialog);

}  // namespace stats
