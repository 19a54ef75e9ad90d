/*
 * Recognises the options that change a test's settings and reads their values into a set of
 * optional changes, where an empty field means the option was not given. Numbers, words and mark
 * thresholds are checked at once, and a bad value comes back as a cp866 message; the title and
 * class names are stored untouched. When an option is repeated, the later value replaces the
 * earlier one.
 */
#include "datatool/settings_options.h"

#include <charconv>
#include <limits>

#include "datatool/join.h"
#include "platform/cp866.h"

namespace datatool {
namespace {

// Must agree with the branches of ReadSettingsOption: a name listed here without a branch there
// would be accepted and change nothing.
constexpr std::string_view kOptions[] = {"--title", "--time-limit", "--order",    "--pool",
                                         "--marks", "--feedback",   "--attempts", "--classes"};

std::string Quoted(std::string_view text) { return Join("\"", cp866::FromUtf8(text), "\""); }

// The whole text must be digits: "15m", "-1", "+5" and " 5" are refused. Reading into 64 bits lets
// 4294967296 be parsed and then refused by `most` rather than wrapped to 0.
std::optional<std::uint32_t> Number(std::string_view text, std::uint32_t most) {
  std::uint64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || number > most) return std::nullopt;
  return static_cast<std::uint32_t>(number);
}

// The outer optional tells whether the text was understood, the inner one whether there are
// thresholds: "default" gives a set outer and an empty inner one.
std::optional<std::optional<side::TMarkThresholds>> Marks(std::string_view text) {
  if (text == "default") return std::optional<side::TMarkThresholds>{};
  std::uint32_t percents[3] = {};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t comma = text.find(',');
    // The first two numbers need a comma after them and the third must have none, so "85,65" fails
    // at the second and "85,65,50,30" at the third.
    if ((comma == std::string_view::npos) != (i == 2)) return std::nullopt;
    const std::optional<std::uint32_t> percent = Number(text.substr(0, comma), 100);
    if (!percent) return std::nullopt;
    percents[i] = *percent;
    text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
  }
  // Each percent is at most 100 by now, so the narrowing loses nothing.
  const side::TMarkThresholds thresholds{static_cast<std::uint8_t>(percents[0]), static_cast<std::uint8_t>(percents[1]),
                                         static_cast<std::uint8_t>(percents[2])};
  if (side::MarksFault(thresholds)) return std::nullopt;
  return std::optional<side::TMarkThresholds>{thresholds};
}

}  // namespace

bool IsSettingsOption(std::string_view option) {
  for (const std::string_view known : kOptions)
    if (option == known) return true;
  return false;
}

std::optional<std::string> ReadSettingsOption(std::string_view option, const std::string& value,
                                              TSettingsChanges& changes) {
  constexpr std::uint32_t kMost = std::numeric_limits<std::uint32_t>::max();
  if (option == "--title") {
    changes.Title = value;
  } else if (option == "--classes") {
    changes.Classes = value;
  } else if (option == "--time-limit") {
    if (!(changes.TimeLimitMinutes = Number(value, side::kMaxTimeLimitMinutes)))
      return Join("--time-limit - минуты, целое число от 0 (без ограничения) до "_cp, side::kMaxTimeLimitMinutes,
                  ", а не "_cp, Quoted(value));
  } else if (option == "--pool") {
    if (!(changes.Pool = Number(value, kMost)))
      return Join("--pool - число вопросов в сеансе, целое от 0 (все) до "_cp, kMost, ", а не "_cp, Quoted(value));
  } else if (option == "--attempts") {
    if (!(changes.Attempts = Number(value, kMost)))
      return Join("--attempts - число попыток, целое от 0 (без ограничения) до "_cp, kMost, ", а не "_cp,
                  Quoted(value));
  } else if (option == "--order") {
    if (value == "stored")
      changes.Order = side::TItemOrder::kStored;
    else if (value == "random")
      changes.Order = side::TItemOrder::kRandom;
    else
      return Join("--order - stored (как в контрольной) или random (случайный), а не "_cp, Quoted(value));
  } else if (option == "--feedback") {
    if (value == "each")
      changes.Feedback = side::TFeedback::kEachAnswer;
    else if (value == "end")
      changes.Feedback = side::TFeedback::kAtEnd;
    else
      return Join("--feedback - each (после каждого ответа) или end (только в конце), а не "_cp, Quoted(value));
  } else if (option == "--marks") {
    // The condition tests the outer optional, so "default" passes although it holds no thresholds.
    if (!(changes.Marks = Marks(value)))
      return Join(
          "--marks - три процента для 5, 4 и 3 через запятую, каждый меньше предыдущего, от 100 до 1 "
          "(например 85,65,50), или default, а не "_cp,
          Quoted(value));
  }
  return std::nullopt;
}

}  // namespace datatool
