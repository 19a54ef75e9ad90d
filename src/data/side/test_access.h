// Who may take a test, by its settings: the classes it is given to, and the
// attempts each pupil has. Attempts are counted over every PC of a lab: the
// sessions in the log, and those not in it yet, whose journals lie in the
// folder (sessions running now, or of a program that stopped). A session
// counts whatever its end: marked, aborted, unfinished.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/side/test_settings.h"
#include "platform/data_folder.h"

namespace side {

// Every class when the test names none; otherwise a class it names, exactly.
bool ClassMayTakeTest(const TTestSettings& settings, std::string_view className);

struct TAttemptCount {
  std::uint64_t InLog = 0;    // sessions of the pupil in Statist.prn
  std::uint64_t Running = 0;  // sessions of the pupil whose journal holds them and the log not yet
  // False when the log is damaged or cannot be read: sessions past the
  // damage were not counted.
  bool LogComplete = true;
  std::uint64_t Total() const { return InLog + Running; }
};

// The sessions of the test taken by the pupil of the class, told by the
// start record (pupil and class exactly, as the log writes them) and the
// test number.
TAttemptCount CountAttempts(const platform::TDataFolder& folder, std::string_view pupilName, std::string_view className,
                            std::uint8_t test);

// Whether the pupil may start one more session: always without a limit;
// with one, while fewer sessions were counted, and only over a whole log.
bool AttemptAllowed(const TTestSettings& settings, const TAttemptCount& count);

}  // namespace side
