// A pupil's sessions in the session log, found by the bytes of their start
// record (the pupil's and class's start text as the log writer builds it,
// with its length byte) wherever they lie, and each read on to its end. So
// only the log is read, not walked record by record: a session that begins
// with such a record is the pupil's, and damage elsewhere in the log hides
// none of them. No answer nor choice line can hold the start record's kind
// byte, which no key types, so such bytes begin a session of the pupil.
#pragma once

#include <string_view>
#include <vector>

#include "data/side/test_access.h"
#include "platform/data_folder.h"

namespace side {

struct TLogSearch {
  std::vector<TPupilSession> Sessions;  // in log order, each InLog
  bool Readable = true;                 // false: the log is there but cannot be read
};

// The sessions of the log that begin with the start record of the pupil of
// the class (session_log.h: StartText).
TLogSearch FindSessionsIn(const platform::TDataFolder& folder, std::string_view pupilName, std::string_view className);

}  // namespace side
