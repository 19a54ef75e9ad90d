#include "program/start_up_tidying.h"

#include "data/bank/bank_editing.h"
#include "data/bank/item_packing.h"
#include "data/data_file_names.h"
#include "data/session/journal_recovery.h"
#include "data/side/side_journal.h"
#include "platform/ascii_case.h"

namespace {

// The files rewritten whole through a temporary: the data files and the
// bank's owner file.
bool IsRewrittenFile(std::string_view name) {
  return IsDataFileName(name) || platform::SameIgnoringAsciiCase(name, bank::kBankOwnerFileName);
}

}  // namespace

void TidyDataFolder(platform::DataFolder& folder, platform::DataFolder* localJournals,
                    const session::TJournalTakeIn& takeIn) {
  folder.RemoveStaleTemporaries(&IsRewrittenFile);
  // Sessions of programs that stopped without ending them reach the log,
  // their side records the side log; then the companions left without a
  // journal go.
  session::RecoverJournals(folder, folder, takeIn);
  if (localJournals) session::RecoverJournals(folder, *localJournals, takeIn);
  side::RemoveOrphanedSideJournals(folder);
  bank::RecoverInterruptedPacking(folder);
}
