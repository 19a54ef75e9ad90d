/*
 * Builds a value prompt from a text, a box and an input line, and reads typed digits back as a
 * number. MakeDigitsLine and InsertPromptLine must get the same box bounds for the line to sit
 * inside its box.
 */
#include "kit/prompt_layout.h"

#include "toolkit/input_box.h"
#include "toolkit/static_text.h"
#include "toolkit/validator.h"

TRect LineInBox(const TRect& boxBounds) { return boxBounds.Grown(-1, -1); }

TInputLine& InsertPromptLine(TDialog& dialog, const TRect& textBounds, std::string_view text, const TRect& boxBounds,
                             std::unique_ptr<TInputLine> line) {
  dialog.Insert(std::make_unique<TStaticText>(textBounds, std::string(text)));
  dialog.Insert(std::make_unique<TInputBox>(boxBounds));
  // The dialog takes the line over, so it is reached through the returned reference from here on.
  TInputLine& inserted = dialog.Insert(std::move(line));
  inserted.Focus();
  return inserted;
}

std::unique_ptr<TInputLine> MakeDigitsLine(const TRect& boxBounds, std::size_t maxLength) {
  auto line = std::make_unique<TInputLine>(LineInBox(boxBounds), maxLength);
  line->SetValidator(std::make_unique<TFilterValidator>("0123456789"));
  return line;
}

// "47" gives 4, then 4 * 10 + 7 = 47. There is no overflow check, so the line's maximum length
// must keep the number within an int.
int DigitsValue(const TInputLine& line) {
  int value = 0;
  for (const char c : line.Text())
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
  return value;
}
