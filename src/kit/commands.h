// The program's own commands. Two of them, cmSessionStart and cmSessionMark,
// are never posted: they keep their numbers in the command set, while the
// session log names its records by kinds of its own.
#pragma once

#include <cstdint>

#include "toolkit/events.h"

enum : std::uint16_t {
  cmRunTest = 64100,
  cmItemEditor = 64101,
  cmLeave = 64102,
  cmSaveItem = 64103,
  cmNextItem = 64104,
  cmPrevItem = 64105,
  cmPupilEditor = 64106,
  cmDeleteItem = 64107,
  cmPopupMenu = 64108,
  cmSessionStart = 64109,
  cmSessionMark = 64110,
  cmStatistics = 64111,
  cmPrint = 64112,
  cmPackItems = 64113,
  cmDeleteStatistics = 64114,
  cmNewItem = 64115,
};

// The session menu's "back to the item": nothing acts on it, so choosing it
// only closes the menu.
inline constexpr std::uint16_t cmBackToItem = 65535;
