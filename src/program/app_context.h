// The program's one world, built once at start-up and handed out in parts:
// each subsystem gets the few references it works on (TPeopleContext,
// TSessionContext, the application's start-up data), never this whole, and
// never one subsystem's part through another's. A test builds a fresh one.
#pragma once

#include <cstdint>

#include "data/bank/item_index.h"
#include "data/people/class_list.h"
#include "data/session/session_journal.h"
#include "data/side/side_journal.h"
#include "data/side/test_side_cache.h"
#include "kit/app_state.h"
#include "platform/clock.h"
#include "platform/data_folder.h"
#include "platform/random.h"
#include "printers/printer.h"

struct TAppContext {
  TAppContext(platform::TDataFolder& dataFolder, const platform::TClock& programClock, std::uint32_t seed,
              platform::TPrinterPort* printerPort = nullptr)
      : Folder(dataFolder), Clock(programClock), Random(seed), Printer(printerPort) {}
  TAppContext(const TAppContext&) = delete;
  TAppContext& operator=(const TAppContext&) = delete;

  // The working directory with every data file of the program.
  platform::TDataFolder& Folder;
  const platform::TClock& Clock;
  // Seeded once; its only consumer is the shuffling of the answer lines.
  platform::TRandom Random;
  TModes Modes;
  TCurrentSelection Selection;
  // Loaded at start-up, owned for the whole run.
  bank::TItemIndex Index;
  // Filled by the first class list dialog, kept to the end of the run.
  people::TClassCollection Classes;
  // The printer of the printed reports, as ZUNTA_PRINTER names it; RunZunta
  // gives one that reads "not selected" when there is none.
  platform::TPrinterPort* Printer = nullptr;
  // The tests' side files (their settings), read again when changed.
  side::TTestSideCache Sides;
  // Where this PC keeps the journals of sessions that the data folder
  // cannot hold; none: such sessions do not run.
  platform::TDataFolder* LocalJournals = nullptr;
  // What a session journal hands on as its session goes to the log: the
  // session's side record (docs/side-data.md).
  const session::TJournalTakeIn JournalTakeIn = [](platform::TDataFolder& f, std::string_view name,
                                                   std::string_view bytes) { side::TakeInSideJournal(f, name, bytes); };
};
