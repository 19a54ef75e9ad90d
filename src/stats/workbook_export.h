// The results list saved as a workbook (F2, the statistics menu's
// "~Т~аблица Excel"): the class and test shown, every pupil of the list,
// into the folder of the workbooks (results/workbook_saving.h). A box names
// the file and its folder, or says why nothing was saved.
#pragma once

#include "stats/stats_context.h"

class TResultsDialog;

namespace stats {

void SaveResultsWorkbook(TStatsContext& context, const TResultsDialog& dialog);

}  // namespace stats
