/*
 * Gives the item views their shared bounds, title, text box, labels and keys. HandleEvent offers
 * an event to HandleCommonEvent first and passes on to TDialog what that did not consume. The view
 * keeps references to the context, recorder and record, so all three must outlive it.
 */
#include "session/item_view.h"

#include "kit/commands.h"
#include "kit/program_texts.h"
#include "platform/cp866.h"
#include "toolkit/input_box.h"

namespace {

// to_string takes the 8-bit number as an int, so test 7 reads "7" and not a control character.
std::string TitleOf(std::uint8_t test) { return std::string(kTestWord) + std::to_string(test); }

constexpr int kLabelWidth = 54, kLabelHeight = 13;

}  // namespace

TRect TItemView::ViewBounds(const TGroup& desktop) { return {0, 0, desktop.Width(), desktop.Height() - 5}; }

TItemView::TItemView(TSessionContext& context, TSessionRecorder& recorder, const bank::TIndexRecord& record)
    : TDialog(ViewBounds(context.program.Desktop()), TitleOf(record.Test)),
      Context(context),
      Recorder(recorder),
      Rec(record) {}

TMemo& TItemView::InsertTextMemo(const TRect& frame, const std::string& text) {
  Insert(std::make_unique<TSunkenFrame>(frame));
  auto memo = std::make_unique<TMemo>(frame.Grown(-1, -1));
  memo->SetReadOnly(true);  // before it is inserted, so it never takes the focus
  memo->SetText(text);
  return Insert(std::move(memo));
}

// A client width of 640 puts the label from 293 to 347.
TLabel& TItemView::InsertCentredLabel(int top, std::string_view text, TView* link) {
  const int left = (ClientWidth() - kLabelWidth) / 2;
  TLabel& label = Insert(
      std::make_unique<TLabel>(TRect{left, top, left + kLabelWidth, top + kLabelHeight}, std::string(text), link));
  label.SetCentered(true);
  return label;
}

// Page Up is consumed even when the view stays open, so the dialog does not see it.
bool TItemView::HandleCommonEvent(TEvent& event) {
  if (event.IsKey(kbPgUp)) {
    // Back only to a message item: an answered item is never shown again.
    const bank::TIndexRecord* previous = Context.index.PrevOfTest(&Rec, Rec.Test);
    // There is no previous record at the start of a test, and the key then does nothing.
    if (previous && previous->Kind == bank::kMessageItem) EndModal(cmPrevItem);
    ClearEvent(event);
    return true;
  }
  if (event.IsCommand(cmLeave)) {
    EndModal(cmLeave);
    ClearEvent(event);
    return true;
  }
  return false;
}

// The view stays open under the menu; it ends when cmLeave reaches HandleCommonEvent.
void TItemView::OnEscape() { Context.menus.ShowSessionMenu(); }

void TItemView::HandleEvent(TEvent& event) {
  if (!HandleCommonEvent(event)) TDialog::HandleEvent(event);
}
