// The item editor activity: asks for a test number and shows the items of
// that test one at a time, each in the editor of its kind, until the teacher
// leaves; then the main menu again. A position past the last item (and a test
// without items) asks for the kind of a new item first.
#pragma once

#include "editor/editor_context.h"

// The editing loop alone: from the test-number prompt until the teacher
// leaves (or gives up at the prompt).
void EditItems(TEditorContext& context);

// EditItems, then the main menu.
void EditTest(TEditorContext& context);
