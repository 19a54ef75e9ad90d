/*
 * Loads the sessions for the class named in the selection; a damaged list is reported in a box and
 * still returned to the caller.
 */
#include "session/session_loading.h"

#include "toolkit/message_box.h"

session::TSessionList LoadSessionsForResults(TProgram& program, const platform::TDataFolder& folder, std::uint8_t test,
                                             const TCurrentSelection& selection) {
  session::TSessionList list = session::LoadSessions(folder, test, selection.CurrentClassName);
  if (list.DataDamaged) MessageBox(program, session::kDataDamagedText, mfError | mfOKButton);
  return list;
}
