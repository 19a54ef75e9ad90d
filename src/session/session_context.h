// What a test session works with: the program it runs on and the menus of the
// application, the data folder, the clock, the random numbers that shuffle
// the answers, the mode, the item index, and what the class and pupil lists
// need for identifying the pupil.
#pragma once

#include "data/bank/item_index.h"
#include "data/session/session_journal.h"
#include "data/side/test_side_cache.h"
#include "kit/app_menus.h"
#include "kit/app_state.h"
#include "people/people_context.h"
#include "platform/clock.h"
#include "platform/data_folder.h"
#include "platform/random.h"
#include "toolkit/program.h"

struct TSessionContext {
  TProgram& Program;
  TAppMenus& Menus;
  platform::TDataFolder& Folder;
  const platform::TClock& Clock;
  platform::TRandom& Random;
  const TModes& Modes;
  TCurrentSelection& Selection;
  bank::TItemIndex& Index;
  TPeopleContext& People;
  // Handed to each session's journal (session_journal.h).
  const session::TJournalTakeIn& JournalTakeIn;
  // The tests' side files as last read: their settings.
  side::TTestSideCache& Sides;
  // Where this PC keeps the journals the data folder cannot; none: nowhere.
  platform::TDataFolder* LocalJournals = nullptr;
};
