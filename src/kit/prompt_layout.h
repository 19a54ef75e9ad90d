// The common form of the value prompts: a static text saying what to enter
// and, right of it, an input box with the input line one pixel in from each
// edge of the box.
#pragma once

#include <memory>
#include <string_view>

#include "toolkit/input_line.h"
#include "toolkit/window.h"

// Inserts the text and the box into `dialog`, then the line, and returns the line.
TInputLine& InsertPromptLine(TDialog& dialog, const TRect& textBounds, std::string_view text, const TRect& boxBounds,
                             std::unique_ptr<TInputLine> line);

// A line of at most `maxLength` digits 0 to 9 sitting in `boxBounds`.
std::unique_ptr<TInputLine> MakeDigitsLine(const TRect& boxBounds, std::size_t maxLength);

// The bounds of an input line inside the box at `boxBounds`.
TRect LineInBox(const TRect& boxBounds);

// The number typed into a digits line; an empty text gives 0.
int DigitsValue(const TInputLine& line);
