// The test session's side of the session log: the feedback boxes that go with
// each record, the confirmation to stop, and the result box with the mark.
// In teacher mode every box is shown but nothing is written. A record that
// cannot be written is not passed over in silence: the pupil is told to call
// the teacher, and the session goes on; a session that ended but could not
// go to the log yet is safe in its journal, and the pupil is told so.
#pragma once

#include <cstdint>

#include "data/session/mark.h"
#include "data/session/session_log.h"
#include "kit/app_state.h"
#include "session/item_answer.h"
#include "toolkit/program.h"

class TSessionRecorder {
 public:
  TSessionRecorder(TProgram& program, platform::DataFolder& folder, const platform::Clock& clock, const TModes& modes,
                   const TCurrentSelection& selection, session::TJournalTakeIn journalTakeIn = {},
                   platform::DataFolder* localJournals = nullptr);

  // The start record of a session of `test`; false, after telling the
  // pupil, when it could not be stored, and then the session does not run.
  bool Start(std::uint8_t test);
  // Shows "Правильно" or "Неправильно" and records the right or wrong
  // `answer` (with its text, for a wrong one).
  void Answer(const TItemAnswer& answer);
  // Asks whether the pupil really wants to stop; on Yes records the abort
  // and returns true.
  bool ConfirmAbandon();
  // Shows the result box and records the mark.
  void ShowMark(session::TPointSum rightPoints, session::TPointSum wrongPoints);

 private:
  bool Write(session::TLogKind kind, const session::TLogInfo& info);

  platform::DataFolder& folder_;
  TProgram& program_;
  const TCurrentSelection& selection_;
  session::TSessionLog log_;
};
