#include "session/message_view.h"

#include "kit/commands.h"
#include "kit/help_topic.h"
#include "platform/cp866.h"
#include "toolkit/static_text.h"

TMessageView::TMessageView(TSessionContext& context, const bank::TIndexRecord& record, const std::string& text)
    : TItemView(context, record) {
  SetHelpTopic(*this, help::TTopic::kMessageView);
  const int w = ClientWidth(), h = ClientHeight();
  Insert(std::make_unique<TStaticText>(
      TRect{1, h - 39, w - 1, h - 1},
      std::string("\x03<ENTER> - Продолжить;  <PAGE UP> - Предыдущая страница текста"_cp)));
  InsertTextMemo({10, 10, w - 20, h - 45}, text);
}

bool TMessageView::OnEnter() {
  EndWith(TItemOutcome::kRead);
  return true;
}

void TMessageView::HandleEvent(TEvent& event) {
  if (DropUnseenKey(event)) return;
  if (event.IsKey(kbPgDn)) {
    EndWith(TItemOutcome::kRead);
    ClearEvent(event);
    return;
  }
  // A message view has nothing else to do: only Enter, Esc, Page Up, the
  // keys and the wheel that scroll the text, F3 for the picture, and the session menu's cmLeave
  // reach the view's handling.
  if (event.IsKey(kbEnter) || event.IsKey(kbEsc) || event.IsKey(kbPgUp) || event.IsKey(kbUp) || event.IsKey(kbDown) ||
      event.IsKey(kbCtrlUp) || event.IsKey(kbCtrlDown) || event.IsKey(kbF3) || event.What == evMouseWheel ||
      event.IsCommand(cmLeave))
    TItemView::HandleEvent(event);
  ClearEvent(event);
}
