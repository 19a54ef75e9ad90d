// The status line at the bottom of the screen. Its entries are bound to a key
// (kbNoKey for click-only entries) and send a command; an entry with an empty
// text is not shown but its key still works. At its right end it may show a
// line of information (who is working, the time left), which is no entry.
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
  // The entries shown from now on, replacing the ones before.
  void SetItems(std::vector<TStatusItem> items) { items_ = std::move(items); }

  // The information at the right end (cp866; empty: none), and the part of
  // it at its end drawn in the warning colour (a time that runs short).
  void SetInfo(std::string info, std::size_t warnedTail = 0);
  const std::string& Info() const { return info_; }

  void Draw(TCanvas& canvas) override;
  bool Opaque() const override { return true; }
  void Describe(TViewInfo& info) const override;

 private:
  // The local rectangle of each shown entry, in item order (empty for hidden ones).
  std::vector<TRect> ItemRects() const;
  std::vector<TStatusItem> items_;
  std::string info_;
  std::size_t warnedTail_ = 0;
};
