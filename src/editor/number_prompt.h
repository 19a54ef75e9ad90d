// The common form of the item editor's two number prompts: a text saying what
// to enter and, right of it, a line of two digits. Enter with a number from 1
// to 99 ends the prompt with cmOK; an empty field, 0 or 00 leave it open.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "toolkit/group.h"
#include "toolkit/input_line.h"
#include "toolkit/window.h"

class TNumberPrompt : public TDialog {
 public:
  // The number entered, once Enter ended the prompt with cmOK.
  std::optional<std::uint8_t> Number() const { return number_; }

 protected:
  // A title-less prompt whose client area is `width` x 80.
  TNumberPrompt(int width, std::uint8_t flags, const TRect& textBounds, std::string_view text, const TRect& boxBounds);

  bool OnEnter() override;
  // Shows `number` in the line, selected: Enter takes it, typing replaces it.
  void ShowNumber(std::uint8_t number);
  // Runs `prompt` on `owner`: the number entered, or none when something
  // other than Enter ended the run.
  static std::optional<std::uint8_t> Run(TGroup& owner, TNumberPrompt& prompt);

 private:
  TInputLine* line_;
  std::optional<std::uint8_t> number_;
};
