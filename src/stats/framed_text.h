// A static text inside a sunken frame, as the statistics dialogs show their
// facts.
#pragma once

#include <string>

#include "toolkit/group.h"
#include "toolkit/static_text.h"

// Inserts the frame and, inside it, the text whose rectangle is the frame's
// shrunk by `insetX` left and right and `insetY` top and bottom. A text
// rectangle too short for a row of text is grown downwards until every
// glyph is drawn whole, and the frame grows with it. Returns the text; the
// frame as inserted is its rectangle grown back by the insets.
TStaticText& InsertFramedText(TGroup& group, const TRect& frame, int insetX, int insetY, std::string text);
