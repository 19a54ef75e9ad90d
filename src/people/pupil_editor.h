// The teacher's pupil editor: the class list, then the pupils of the chosen
// class, again and again until the class list is cancelled; `pins` (none:
// the PINs are not reached) acts on the classes' PINs.
#pragma once

#include "people/people_context.h"
#include "people/pin_actions.h"
#include "toolkit/group.h"

void RunPupilEditor(TGroup& desktop, TPeopleContext& context, TPinActions* pins = nullptr);
