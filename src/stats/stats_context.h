// Everything the statistics work with.
#pragma once

#include "data/bank/item_index.h"
#include "data/side/test_side_cache.h"
#include "kit/app_menus.h"
#include "kit/app_state.h"
#include "people/people_context.h"
#include "platform/data_folder.h"
#include "printers/printer.h"
#include "toolkit/program.h"

// What the statistics work with: the program they run on and the menus of
// the application, the data folder they read, the mode they lower around the
// class list, the current class, the item index for the test chooser and
// for the items the answers belong to, what the class list needs, the
// printer of the reports, and the tests' side files (their titles).
struct TStatsContext {
  TProgram& Program;
  TAppMenus& Menus;
  const platform::TDataFolder& Folder;
  TModes& Modes;
  const TCurrentSelection& Selection;
  const bank::TItemIndex& Index;
  TPeopleContext& People;
  platform::TPrinterPort& Printer;
  side::TTestSideCache& Sides;
};
