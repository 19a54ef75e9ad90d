// Who may take a test, by its settings: the classes it is given to, and the
// attempts each pupil has. Attempts are counted over every PC of a lab: the
// sessions in the log, and those not in it yet, whose journals lie in the
// folder (sessions running now, or of a program that stopped). A session
// counts whatever its end: marked, aborted, unfinished.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/session/log_stamp.h"
#include "data/side/test_settings.h"
#include "platform/data_folder.h"

namespace side {

// Every class when the test names none; otherwise a class it names, exactly.
bool ClassMayTakeTest(const TTestSettings& settings, std::string_view className);

struct TAttemptCount {
  std::uint64_t InLog = 0;    // sessions of the pupil in Statist.prn
  std::uint64_t Running = 0;  // sessions of the pupil whose journal holds them and the log not yet
  // False when the log is there but cannot be read: its sessions were not
  // counted.
  bool LogComplete = true;
  std::uint64_t Total() const { return InLog + Running; }
};

// One session of a pupil, of any test.
struct TPupilSession {
  std::uint8_t Test = 0;
  session::TLogStamp Start;
  bool InLog = true;    // in Statist.prn; otherwise only in its journal
  bool Marked = false;  // ended with a mark record (the time running out included)
};

// The sessions of every test taken by the pupil of the class, told by the
// start record (pupil and class exactly, as the log writes them): those of
// the log in log order (found wherever they lie, past any damage too:
// pupil_log_sessions.h), then those whose journal holds them and the log
// not yet. One read of the log serves every test.
struct TPupilSessions {
  std::vector<TPupilSession> Sessions;
  // False when the log is there but cannot be read: none of its sessions
  // are known.
  bool LogComplete = true;
  // The log's stamp when it was read; nothing when no plain file was there.
  std::optional<platform::TFileStamp> LogStamp;
};
// With `earlier`, a read of the same pupil's sessions, the log's part of it
// is taken over while the log's stamp is the same (the journals, which come
// and go, are read again).
TPupilSessions SessionsOfPupil(const platform::TDataFolder& folder, std::string_view pupilName,
                               std::string_view className, const TPupilSessions* earlier = nullptr);

// The sessions of `test` among them.
TAttemptCount CountAttempts(const TPupilSessions& sessions, std::uint8_t test);
// The same, read from the folder.
TAttemptCount CountAttempts(const platform::TDataFolder& folder, std::string_view pupilName, std::string_view className,
                            std::uint8_t test);

// Whether the pupil may start one more session: always without a limit;
// with one, while fewer sessions were counted, and only over a log that
// could be read.
bool AttemptAllowed(const TTestSettings& settings, const TAttemptCount& count);

}  // namespace side
