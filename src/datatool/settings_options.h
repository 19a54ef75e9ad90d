// The options of `zunta-data settings` that change a test's settings, as
// the command line gives them. Numbers and words are checked here; texts
// (the title, the class names) come in the terminal's encoding and are
// converted and checked when the command runs.
//
//   --title T           empty: none
//   --time-limit MIN    0: none
//   --order stored|random
//   --pool N            0: all
//   --marks P5,P4,P3    or "default": the rounded rule
//   --feedback each|end
//   --attempts N        0: any number
//   --classes A,B       empty: every class
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/side/test_settings.h"

namespace datatool {

struct TSettingsChanges {
  std::optional<std::string> Title;  // as typed
  std::optional<std::uint32_t> TimeLimitMinutes;
  std::optional<side::TItemOrder> Order;
  std::optional<std::uint32_t> Pool;
  // Set: the thresholds, or nothing for the rounded rule.
  std::optional<std::optional<side::TMarkThresholds>> Marks;
  std::optional<side::TFeedback> Feedback;
  std::optional<std::uint32_t> Attempts;
  std::optional<std::string> Classes;  // as typed: names separated by commas

  bool Any() const { return Title || TimeLimitMinutes || Order || Pool || Marks || Feedback || Attempts || Classes; }
};

bool IsSettingsOption(std::string_view option);

// Takes the value of one settings option into `changes`; what is wrong with
// it (cp866), or nothing.
std::optional<std::string> ReadSettingsOption(std::string_view option, const std::string& value,
                                              TSettingsChanges& changes);

}  // namespace datatool
