// The sessions under way on a data folder, as their journals and the
// companions beside them tell (session_journal.h, side_journal.h): for the
// teacher's view of a running lab. Reading them changes nothing and takes no
// lock at all: the files are read as they are (a record being written is
// left for the next look), and whether a journal's program still runs is
// asked of its lock without taking it (TDataFolder::LocksHeld), so no
// pupil's program ever waits for the view.
//
// A journal with a note beside it (log_intake.h) is on its way to the log,
// or in it: it is left out, unless its program stopped with the session
// still outside the log. A journal that holds no session, or only the
// beginning of its start record, is left out too. Journals kept on the
// pupils' PCs (where the folder cannot hold them) are not seen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/session/session_reader.h"
#include "data/side/side_record.h"
#include "platform/data_folder.h"

namespace side {

struct TRunningSession {
  std::string Journal;   // the journal's name in the folder
  std::string Computer;  // the PC its name tells
  std::string Pupil;     // cp866, from the start record
  std::string ClassName;
  // The records so far, read as the log's reader reads a session: without
  // its end record it is Interrupted.
  session::TSessionRecord Session;
  std::size_t Answered = 0;
  std::size_t Right = 0;
  // The end record is written: the session waits to go to the log.
  bool Ended = false;
  // Its program no longer holds the journal: it stopped (a crash, a PC
  // switched off), and the next start of a zunta takes the session in.
  bool Stopped = false;
  // What its companion holds so far, and the time the session may run.
  std::optional<TSideRecord> Side;
  std::optional<std::uint64_t> SecondsAllowed;
};

struct TRunningSessions {
  std::vector<TRunningSession> Sessions;  // by PC, then by journal
  // Whether the programs still run could not be told (the lock file cannot
  // be read): then no session is taken for stopped.
  bool LocksUnknown = false;
};

// How many answers a session read back holds, and how many are right.
struct TAnswerCount {
  std::size_t Answered = 0;
  std::size_t Right = 0;
};
TAnswerCount CountAnswers(const session::TSessionRecord& session);

// `classNames`: the class list's names, which tell pupil and class apart in
// a start record (start_names.h).
TRunningSessions ReadRunningSessions(const platform::TDataFolder& folder, const std::vector<std::string>& classNames);

}  // namespace side
