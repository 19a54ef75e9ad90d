// The program's own commands, beside the toolkit's standard ones. Two of
// them, cmSessionStart and cmSessionMark, are never posted: they keep their
// numbers in the command set, while the session log names its records by
// kinds of its own.
#pragma once

#include "toolkit/events.h"

inline constexpr TCommand cmRunTest{64100};
inline constexpr TCommand cmItemEditor{64101};
inline constexpr TCommand cmLeave{64102};
inline constexpr TCommand cmSaveItem{64103};
inline constexpr TCommand cmNextItem{64104};
inline constexpr TCommand cmPrevItem{64105};
inline constexpr TCommand cmPupilEditor{64106};
inline constexpr TCommand cmDeleteItem{64107};
inline constexpr TCommand cmPopupMenu{64108};
inline constexpr TCommand cmSessionStart{64109};
inline constexpr TCommand cmSessionMark{64110};
inline constexpr TCommand cmStatistics{64111};
inline constexpr TCommand cmPrint{64112};
inline constexpr TCommand cmPackItems{64113};
inline constexpr TCommand cmDeleteStatistics{64114};
inline constexpr TCommand cmNewItem{64115};
// The item editor's settings of the test being edited.
inline constexpr TCommand cmTestSettings{64116};
// The class and pupil lists' Ins and Del, as their status-line entries send them.
inline constexpr TCommand cmAddName{64117};
inline constexpr TCommand cmDeleteName{64118};
// The teacher's view of the sessions running on the data folder.
inline constexpr TCommand cmMonitor{64119};
// The pupil list's F7 (the class's PINs) and F8 (a new PIN for the focused
// pupil), as their status-line entries send them.
inline constexpr TCommand cmClassPins{64120};
inline constexpr TCommand cmResetPin{64121};
// The ordering view's buttons: move the focused entry up or down.
inline constexpr TCommand cmEntryUp{64125};
inline constexpr TCommand cmEntryDown{64126};
// The results list saved as a workbook.
inline constexpr TCommand cmSaveWorkbook{64122};
// The item editor's picture of the item shown: attach, replace, remove.
inline constexpr TCommand cmItemPicture{64124};
