// The status line at the bottom of the screen. Its entries are bound to a key
// (kbNoKey for click-only entries) and send a command; an entry with an empty
// text is not shown but its key still works. At its right end it may show a
// line of information (who is working, the time left), which is no entry.
//
// Which entries it shows depends on the screen in front: each definition
// holds the entries of a set of help contexts, and the first definition with
// no help context holds those of every other screen.
#pragma once

#include <string>
#include <vector>

#include "toolkit/view.h"

struct TStatusItem {
  std::string Text;  // cp866, "~F1~-..." marks the part drawn highlighted
  std::uint16_t KeyCode = kbNoKey;
  TCommand Command{};
};

struct TStatusDef {
  std::vector<std::uint16_t> HelpCtxs;  // empty: every other help context
  std::vector<TStatusItem> Items;
};

class TStatusLine : public TView {
 public:
  // One definition for every screen.
  TStatusLine(const TRect& bounds, std::vector<TStatusItem> items);
  TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs);

  // Turns a bound key, or a click on a shown entry, into its command event.
  void ConvertEvent(TEvent& event) const;
  const std::vector<TStatusItem>& Items() const { return items_; }
  // Shows the entries of the definition for `helpCtx` (none when no
  // definition holds it and none is for every screen).
  void Update(std::uint16_t helpCtx);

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
  std::vector<TStatusDef> defs_;
  std::vector<TStatusItem> items_;
  std::string info_;
  std::size_t warnedTail_ = 0;
};
