// Reading the session log back for the results screens: the sessions of one
// test taken by the current class, with the damage box shown once when the
// log turns out to be damaged.
#pragma once

#include <cstdint>

#include "data/session/session_reader.h"
#include "kit/app_state.h"
#include "platform/data_folder.h"
#include "toolkit/program.h"

session::TSessionList LoadSessionsForResults(TProgram& program, const platform::TDataFolder& folder, std::uint8_t test,
                                             const TCurrentSelection& selection);
