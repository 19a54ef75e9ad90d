// The status line at the bottom of the screen. Its entries are bound to a key
// (kbNoKey for click-only entries) and send a command; an entry with an empty
// text is not shown but its key still works.
#pragma once

#include <string>
#include <vector>

#include "toolkit/view.h"

struct TStatusItem {
  std::string Text;  // cp866, "~F1~-..." marks the part drawn highlighted
  std::uint16_t KeyCode = kbNoKey;
  TCommand Command{};
};

class TStatusLine : public TView {
 public:
  TStatusLine(const TRect& bounds, std::vector<TStatusItem> items);

  // Turns a bound key, or a click on a shown entry, into its command event.
  void ConvertEvent(TEvent& event) const;
  const std::vector<TStatusItem>& Items() const { return items_; }

  void Draw(TCanvas& canvas) override;
  void Describe(TViewInfo& info) const override;

 private:
  // The local rectangle of each shown entry, in item order (empty for hidden ones).
  std::vector<TRect> ItemRects() const;
  std::vector<TStatusItem> items_;
};
