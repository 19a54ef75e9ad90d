// What start-up puts right in the data folder before anything reads it: the
// temporaries that stopped rewrites left, the sessions of stopped programs
// (from the data folder and from this PC's own journals), the side-data
// companions left without a journal, and a packing that stopped part-way.
// Every step waits for nobody: a lock that another program holds leaves its
// part for a later start, so the window opens at once.
#pragma once

#include "data/session/log_intake.h"
#include "platform/data_folder.h"

void TidyDataFolder(platform::TDataFolder& folder, platform::TDataFolder* localJournals,
                    const session::TJournalTakeIn& takeIn);
