// Taking a test, from the main menu's "~В~ыполнять задания": identification
// (pupil mode only), the choice of a test, the items one by one, and the mark
// or the abandoned session. Shows the main menu again when it ends.
#pragma once

#include "session/session_context.h"

void TakeTest(TSessionContext& context);
