// Everything the statistics work with.
#pragma once

#include <cstdint>

#include "bank/item_index.h"
#include "people/people_context.h"
#include "platform/printer.h"
#include "stats/statistics_menus.h"
#include "toolkit/program.h"

struct TStatsContext {
  TProgram& program;
  TStatisticsMenus& menus;
  TPeopleContext& people;  // data folder, modes, current class, class collection
  const bank::TItemIndex& index;
  platform::PrinterPort& printer;
};

// Posted by the answer list on every focusing, with the answer number.
inline constexpr std::uint16_t cmShowAnswer = 61440;
// The statistics dialogs end with this when the teacher leaves them.
inline constexpr std::uint16_t kLeftStatistics = 0xFFFF;
