// A popup menu: a raised box of items, run modally, that returns the command
// of the item chosen, or none when it is left without a choice. An item's text
// marks its hot letter with tildes ("~В~ыход"); typing the hot letter, small
// or capital, chooses the item at once, and a letter that several items share
// moves the highlight on to the next of them (Enter then chooses). Key labels
// ("F2") are shown only; they bind nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/view.h"

class TGroup;

struct TMenuItem {
  std::string Text;  // cp866, "~X~" marks the hot letter; trailing blanks are kept
  // None for an item that only closes the menu.
  std::optional<TCommand> Command;
  std::string KeyLabel;
  bool Separator = false;

  static TMenuItem SeparatorItem();
  // An item that chooses `command`; `keyLabel` is shown right-aligned.
  static TMenuItem CommandItem(std::string_view text, TCommand command, std::string_view keyLabel = {});
  // An item that closes the menu choosing nothing, as Esc does.
  static TMenuItem Dismiss(std::string_view text);
};

class TMenuBox : public TView {
 public:
  static constexpr int kBorder = 2;   // the raised bevel
  static constexpr int kPadding = 3;  // between the bevel and the rows
  static constexpr int kItemHeight = kCellHeight;
  static constexpr int kSeparatorHeight = 8;

  explicit TMenuBox(std::vector<TMenuItem> items);

  // Runs the menu modally in `owner` (centred there) and returns the command
  // of the chosen item, or none after Esc, a click outside the box, a command
  // event from elsewhere or an item without a command.
  std::optional<TCommand> Execute(TGroup& owner);
  // Ends the run from outside, as choosing an item with `command` would.
  void ChooseCommand(TCommand command);

  const std::vector<TMenuItem>& Items() const { return items_; }
  // The highlighted row, -1 when the menu has no item to highlight.
  int Highlighted() const { return highlighted_; }
  // The local rectangle of row `row`, item or separator.
  TRect RowRect(int row) const;

  void Draw(TCanvas& canvas) override;
  void HandleEvent(TEvent& event) override;
  void Describe(TViewInfo& info) const override;

 private:
  bool IsChoosable(int row) const;
  int FirstChoosable() const;
  int LastChoosable() const;
  // The next choosable row from the highlighted one in `step` direction,
  // wrapping around the ends.
  int NextChoosable(int step) const;
  // The choosable rows whose hot letter is `typed`, in row order.
  std::vector<int> RowsOfHotLetter(std::uint8_t typed) const;
  void TypeHotLetter(std::uint8_t typed);
  // The row under a local point, or -1.
  int RowAt(TPoint local) const;
  void Choose(int row);
  // Ends the run with nothing chosen.
  void Dismiss();
  void HandleKey(const TEvent& event);

  std::vector<TMenuItem> items_;
  int highlighted_ = -1;
  int keyColumnWidth_ = 0;  // pixels, 0 when no item has a key label
  std::optional<TCommand> chosen_;
};
