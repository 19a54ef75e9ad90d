// The test chooser: the list of tests that have items, built afresh each
// time. Enter or a double click chooses the focused test; Esc or cmCancel
// gives up.
//
// Each entry is "Контрольная" and the number, then the test's title when it
// has one, and, for a test that cannot be taken now, why in a word or two.
// Without titles and reasons the chooser is the old program's small list;
// with them it grows as wide as its longest entry asks (up to the screen),
// and a line under the list says more of the focused entry: why it cannot
// be taken, or what it holds in store. Enter on a test that cannot be taken
// shows that in a box, and the chooser stays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/bank/item_index.h"
#include "toolkit/group.h"
#include "toolkit/list_box.h"
#include "toolkit/static_text.h"
#include "toolkit/window.h"

struct TTestChoice {
  std::uint8_t Test = 0;
  std::string Title;    // cp866; empty: none
  std::string Refusal;  // cp866, short; empty when the test can be taken
  std::string Note;     // cp866, the line under the list; the box's text for a refused test
  bool Available() const { return Refusal.empty(); }
};

// The tests that have items, in ascending order, with nothing more.
std::vector<TTestChoice> PlainTestChoices(const bank::TItemIndex& index);

// The entry's text in the list.
std::string TestChoiceText(const TTestChoice& choice);

class TTestChooser : public TDialog {
 public:
  explicit TTestChooser(std::vector<TTestChoice> choices);
  explicit TTestChooser(const bank::TItemIndex& index) : TTestChooser(PlainTestChoices(index)) {}

  // The test chosen, once Enter or a double click ended the run with cmOK.
  std::optional<std::uint8_t> Chosen() const { return chosen_; }

  // Runs a chooser on `owner` and returns the test number chosen, or none
  // when the user gave up.
  static std::optional<std::uint8_t> Choose(TGroup& owner, std::vector<TTestChoice> choices);
  static std::optional<std::uint8_t> Choose(TGroup& owner, const bank::TItemIndex& index) {
    return Choose(owner, PlainTestChoices(index));
  }

 protected:
  bool OnEnter() override;

 private:
  void ShowNote(int index);

  std::vector<TTestChoice> choices_;
  TListBox* list_;
  TStaticText* note_ = nullptr;
  std::optional<std::uint8_t> chosen_;
};
