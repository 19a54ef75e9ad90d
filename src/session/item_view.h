// The base of the three item views: a full-screen dialog titled with the
// test number that shows one item, read beforehand by the session driver,
// and ends with what the driver does next (Answer). Page Up goes back to the
// item shown before, when the driver says that it is a message item; Esc
// opens the session menu, whose "abort" choice comes back as cmLeave and
// ends the view with kLeave.
//
// An answer is handed to OnAnswer while the view is still on the screen, so
// that the feedback box shows over the item; the view ends after it.
//
// The item's text scrolls by rows: Ctrl+Up and Ctrl+Down in every view, Up
// and Down too where no list takes them, and the mouse wheel over the text.
// Keys pressed before the view was first on the screen, and an Enter that
// repeats while held down, are dropped: they never answer an item the pupil
// has not seen.
//
// An item with a picture shows it beside its text (ShowPicture): the text's
// frame gives up its right half. When the picture is shown reduced, a line
// under it names the key (F3) that opens it whole; F3 works in every view
// with a picture.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/bank/item_index.h"
#include "kit/picture_view.h"
#include "session/item_answer.h"
#include "session/session_context.h"
#include "toolkit/label.h"
#include "toolkit/memo_viewer.h"
#include "toolkit/window.h"

class TItemView : public TDialog {
 public:
  TItemView(TSessionContext& context, const bank::TIndexRecord& record);
  void HandleEvent(TEvent& event) override;
  void Draw(TCanvas& canvas) override;

  // What the view ended with; kRead before it ended.
  const TItemAnswer& Answer() const { return givenAnswer_; }

  // Told of a right or wrong answer before the view ends with it.
  std::function<void(const TItemAnswer&)> OnAnswer;
  // Whether Page Up goes back: the item shown before this one is a message
  // (an answered item is never shown again).
  bool MayGoBack = false;

  // Shows the picture file `name` of the data folder beside the item's text
  // (after the view was built, once).
  void ShowPicture(const std::string& name);

 protected:
  // Page Up and the command cmLeave, which every view treats alike, before
  // the dialog's own keys. True when the event was one of them (it is then
  // consumed).
  bool HandleCommonEvent(TEvent& event);
  // Keys typed ahead of the view and a held Enter; true when `event` was
  // one (it is then consumed).
  bool DropUnseenKey(TEvent& event);
  // Esc opens the session menu.
  void OnEscape() override;
  // Ends the view with `outcome` (and, for an answer, its text), which is
  // handed to OnAnswer first when it is an answer.
  void EndWith(TItemOutcome outcome, std::string text = {});
  // Ends the view with an answer that earned `credit`: right when whole.
  void EndWithCredit(side::TCredit credit, std::string text);
  // A sunken frame at `frame` with a memo viewer showing `text` inside it.
  TMemoViewer& InsertTextMemo(const TRect& frame, const std::string& text);
  // A label of 54 x 13 pixels centred in the view at `top`.
  TLabel& InsertCentredLabel(int top, std::string_view text, TView* link);

  // The fields of the item views are named as the views are documented
  // (`Rec`, `AnswerLines`, ...), so their own additions follow that style.
  TSessionContext& Context;
  const bank::TIndexRecord& Rec;
  // The memo viewer that shows the item's text, once inserted.
  TMemoViewer* TextMemo = nullptr;
  // Whether plain Up and Down scroll the text (no list needs them).
  bool ArrowsScrollText = true;
  // The frame the view was first drawn in, none before that.
  std::optional<std::uint32_t> FirstFrame;

 private:
  // F3: the picture opened whole.
  void OpenWholePicture();

  TItemAnswer givenAnswer_;
  TView* textFrame_ = nullptr;
  TPictureView* picture_ = nullptr;
  std::string pictureName_;
};
