// The base of the three item views: a full-screen dialog titled with the
// test number that shows one item and ends with what the driver does next.
// Page Up goes back to a preceding message item; Esc opens the session menu,
// whose "abort" choice comes back as cmLeave and ends the view with it.
#pragma once

#include <string>

#include "bank/item_data.h"
#include "bank/item_index.h"
#include "session/session_context.h"
#include "session/session_recorder.h"
#include "toolkit/label.h"
#include "toolkit/memo.h"
#include "toolkit/window.h"

class TItemView : public TDialog {
 public:
  TItemView(TSessionContext& context, TSessionRecorder& recorder, const bank::TIndexRecord& record);
  void HandleEvent(TEvent& event) override;

  // The bounds of every item view: the desktop less its bottom 5 pixels.
  static TRect ViewBounds(const TGroup& desktop);

 protected:
  // Page Up and the command cmLeave, which every view treats alike, before
  // the dialog's own keys. True when the event was one of them (it is then
  // consumed).
  bool HandleCommonEvent(TEvent& event);
  // Esc opens the session menu.
  void OnEscape() override;
  // A sunken frame at `frame` with a read-only memo showing `text` inside it.
  TMemo& InsertTextMemo(const TRect& frame, const std::string& text);
  // A label of 54 x 13 pixels centred in the view at `top`.
  TLabel& InsertCentredLabel(int top, std::string_view text, TView* link);

  // The fields of the item views are named as the views are documented
  // (`Rec`, `AnswerLines`, ...), so their own additions follow that style.
  TSessionContext& Context;
  TSessionRecorder& Recorder;
  const bank::TIndexRecord& Rec;
};
