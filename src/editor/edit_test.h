// The item editor activity: asks for a test number and shows the items of
// that test one at a time, each in the editor of its kind, until the teacher
// leaves (or gives up at the test-number prompt). A position past the last
// item (and a test without items) asks for the kind of a new item first.
#pragma once

#include "editor/editor_context.h"

void EditTest(TEditorContext& context);
