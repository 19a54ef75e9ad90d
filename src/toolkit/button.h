// A raised 3-D push button with a title that may mark a ~X~ hot letter.
//
// It is pressed by a click (on release over the button, showing it pushed in
// in between), by Space or Enter while it has the focus, by its
// hot letter typed (either case) when the focused view leaves it, and, when
// it is the default button, by an Enter the focused view leaves. Pressing it
// posts the button's command, which the modal run then hands to the dialog.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/view.h"

// Whether the typed cp866 character `typed` is the hot letter of `text`,
// Latin and Cyrillic letters matching in either case.
bool IsHotLetter(std::string_view text, std::uint8_t typed);

class TButton : public TView {
 public:
  TButton(const TRect& bounds, std::string title, TCommand command, bool isDefault);

  const std::string& Title() const { return title_; }
  TCommand Command() const { return command_; }
  bool IsDefault() const { return isDefault_; }
  // Posts the button's command as the program's next event.
  void Press();

  void Draw(TCanvas& canvas) override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t flags, bool enable) override;
  void Describe(TViewInfo& info) const override;

 private:
  std::string title_;
  TCommand command_;
  bool isDefault_;
  bool pushed_ = false;  // the mouse went down on the button and is not yet up
};
