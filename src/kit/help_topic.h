// Gives a screen's view its help topic: what F1 explains while it is in
// front, and the status line's entries for it.
#pragma once

#include "help/help_topics.h"
#include "toolkit/view.h"

inline void SetHelpTopic(TView& view, help::TTopic topic) { view.SetHelpCtx(help::HelpCtx(topic)); }
