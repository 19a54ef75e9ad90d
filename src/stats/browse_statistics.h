// The statistics, from the teacher menu's "~С~татистика": the class list
// (which only chooses here: no adding or deleting), the test chooser and the
// results of that test. Esc in the chooser returns to the class list,
// leaving the results returns to the chooser, and Esc in the class list
// ends the activity.
#pragma once

#include "stats/stats_context.h"

void BrowseStatistics(TStatsContext& context);
