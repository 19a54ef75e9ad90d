// The teacher-mode activity "Наблюдение": the view of the running lab until
// the teacher leaves it.
#pragma once

#include "stats/stats_context.h"

void RunMonitor(TStatsContext& context);
