// The settings of the test being edited (docs/side-data.md): its title, the
// time limit, the order and the number of items a session draws, the marks'
// thresholds, when right and wrong are told, the attempts of each pupil and
// the classes it is given to. Tab moves from field to field; Enter saves,
// after every value was checked (a fault is named in a box and the dialog
// stays); Esc leaves without saving.
//
// Saving rewrites the test's side file alone, atomically and under its lock,
// while the item editor holds the bank: the old program's files are not
// touched. A side file that cannot be read or understood is never written
// over: the dialog says what is wrong with it instead of opening.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/side/test_settings.h"
#include "platform/data_folder.h"
#include "toolkit/input_line.h"
#include "toolkit/program.h"
#include "toolkit/radio_buttons.h"
#include "toolkit/window.h"

class TTestSettingsDialog : public TDialog {
 public:
  TTestSettingsDialog(std::uint8_t test, const side::TTestSettings& settings);

  // The settings as the dialog holds them, or what is wrong with a value
  // (cp866); the class names are checked against `folder`'s class list.
  std::optional<side::TTestSettings> Collected(const platform::TDataFolder& folder, std::string& fault) const;
  // The settings saved, once Enter ended the run with cmOK.
  const std::optional<side::TTestSettings>& Saved() const { return saved_; }

  // Shows the settings of `test` and saves them on Enter; says what is wrong
  // when the side file cannot be read or written. True when it saved.
  static bool Edit(TProgram& program, platform::TDataFolder& folder, std::uint8_t test);

 protected:
  bool OnEnter() override;

 private:
  TInputLine& InsertField(int top, std::string_view label, int left, int right, std::size_t maxLength, bool digits,
                          std::string_view hint);

  std::uint8_t test_;
  TInputLine* title_;
  TInputLine* timeLimit_;
  TInputLine* pool_;
  TInputLine* attempts_;
  TInputLine* five_;
  TInputLine* four_;
  TInputLine* three_;
  TInputLine* classes_;
  TRadioButtons* order_;
  TRadioButtons* feedback_;
  // Set by Edit for the run: where Enter saves.
  platform::TDataFolder* folder_ = nullptr;
  std::optional<side::TTestSettings> saved_;
};
