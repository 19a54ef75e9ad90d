// Who may take which test, as the session's test chooser shows it and as the
// session asks again before it starts: each test's settings read from its
// side file, the pupil's class, the attempts the pupil has used (over every
// PC of a lab), the time a session would have.
//
// A pupil of a class a test is not given to does not see it. A test whose
// side file cannot be read or understood is never taken as if it had none:
// a pupil is told to call the teacher, the teacher what is wrong with the
// file. A teacher's try-out is not held by classes or attempts.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/bank/item_index.h"
#include "data/side/test_access.h"
#include "data/side/test_side_cache.h"
#include "kit/app_state.h"
#include "kit/test_chooser.h"
#include "platform/clock.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"

// What a pupil is told of a test that cannot be taken for a reason only the
// teacher can mend.
inline constexpr std::string_view kCallTheTeacherText = "Эту контрольную сейчас выполнить нельзя. Позовите учителя!"_cp;

// Whose session it would be: the pupil (none in teacher mode, where nothing
// of a pupil holds) with his or her sessions, read only when a test's
// attempts or time ask for them, and the moment it would begin.
struct TTaker {
  const TCurrentSelection& Selection;
  // None: a teacher's try-out.
  std::function<const side::TPupilSessions&()> Sessions;
  platform::TMoment Now;
};

// What a test is for the taker: hidden, refused (with why) or open (with its
// settings and the seconds a session would have).
struct TTestAccess {
  bool Hidden = false;
  TTestChoice Choice;
  side::TTestSettings Settings;
  std::optional<std::uint64_t> SecondsAllowed;
};

TTestAccess AccessOf(const side::TSideFileRead& sideFile, std::uint8_t test, const TTaker& taker);

// The chooser's entries for taking a test: every test with items that the
// taker sees.
std::vector<TTestChoice> SessionTestChoices(const bank::TItemIndex& index, side::TTestSideCache& sides,
                                            const platform::TDataFolder& folder, const TTaker& taker);

// The entries for the statistics: every test with items, with its title.
std::vector<TTestChoice> TitledTestChoices(const bank::TItemIndex& index, side::TTestSideCache& sides,
                                           const platform::TDataFolder& folder);

// "Осталось 12:05", of `seconds` (hours when there are any: "1:02:03").
std::string TimeLeftText(std::uint64_t seconds);
