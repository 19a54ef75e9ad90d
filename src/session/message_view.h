// A message item: its text and a hint line; Enter or Page Down go on.
#pragma once

#include <string>

#include "session/item_view.h"

class TMessageView : public TItemView {
 public:
  TMessageView(TSessionContext& context, const bank::TIndexRecord& record, const std::string& text);
  void HandleEvent(TEvent& event) override;

 protected:
  bool OnEnter() override;
};
