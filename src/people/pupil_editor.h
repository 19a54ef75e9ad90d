// The teacher's pupil editor: the class list, then the pupils of the chosen
// class, again and again until the class list is cancelled.
#pragma once

#include "people/people_context.h"
#include "toolkit/group.h"

void RunPupilEditor(TGroup& desktop, TPeopleContext& context);
