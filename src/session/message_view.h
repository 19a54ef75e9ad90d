// A message item: its text and a hint line; Enter or Page Down go on.
#pragma once

#include "session/item_view.h"

class TMessageView : public TItemView {
 public:
  TMessageView(TSessionContext& context, TSessionRecorder& recorder, const bank::TIndexRecord& record);
  void HandleEvent(TEvent& event) override;

 protected:
  bool OnEnter() override;
};
