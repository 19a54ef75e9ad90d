// Taking a test, from the main menu's "~В~ыполнять задания": identification
// (pupil mode only), the choice of a test, the items one by one, and the mark
// or the abandoned session.
#pragma once

#include "session/session_context.h"

void TakeTest(TSessionContext& context);
