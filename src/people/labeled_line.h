// An input line that lays out its own label and input box in the dialog that
// will hold it. The focused line is marked by its background colour.
#pragma once

#include <memory>
#include <string_view>

#include "toolkit/input_line.h"
#include "toolkit/validator.h"
#include "toolkit/window.h"

class TLabeledLine : public TInputLine {
 public:
  // Inserts the label (when not empty) and the input box into `owner` at
  // (x, y); the caller inserts the line itself afterwards.
  TLabeledLine(int x, int y, std::string_view label, std::size_t maxLength, TDialog& owner,
               std::unique_ptr<TValidator> validator = nullptr);

  // Background, text, selection background, selected text, as slots of the
  // owning dialog; the background is the focus colour while focused.
  std::span<const std::uint8_t> GetPalette() const override;
};
