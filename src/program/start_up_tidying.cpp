#include "program/start_up_tidying.h"

#include "data/bank/item_packing.h"
#include "data/data_file_names.h"
#include "data/session/journal_recovery.h"
#include "data/side/side_journal.h"

void TidyDataFolder(platform::TDataFolder& folder, platform::TDataFolder* localJournals,
                    const session::TJournalTakeIn& takeIn) {
  // Of every file of zunta's: the data files, the bank's owner file, the
  // notes beside journals.
  folder.RemoveStaleTemporaries(&IsZuntaFileName);
  // Sessions of programs that stopped without ending them reach the log,
  // their side records the side log; then the companions left without a
  // journal go.
  session::RecoverJournals(folder, folder, takeIn);
  if (localJournals) session::RecoverJournals(folder, *localJournals, takeIn);
  side::RemoveOrphanedSideJournals(folder);
  bank::RecoverInterruptedPacking(folder);
}
