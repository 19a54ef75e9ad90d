// What the user is told when the locks of the data folder cannot be used
// (platform/folder_lock.h): the teacher's box, the pupil's box and
// zunta-data's check say the same reason.
#pragma once

#include <string>

#include "platform/folder_lock.h"

// Why, as a sentence without its full stop (cp866); empty for kNone.
std::string LockFaultReason(platform::TLockFault fault);

// The teacher's box: the reason, and that nothing in the folder is changed
// until it is mended.
std::string LockFaultText(platform::TLockFault fault);

// The box at start-up: the teacher's box, or for a pupil the reason and that
// the results wait on this PC until it is mended.
std::string LockFaultStartText(platform::TLockFault fault, bool teacherMode);
