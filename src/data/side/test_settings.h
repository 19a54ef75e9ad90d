// The settings of one test beyond what the old files hold. Every default is
// the old program's behaviour, so a test without settings runs as before:
// no title, no time limit, the items in stored order, all of them, the mark
// by the rounded rule, right or wrong told after each answer, any number of
// attempts, every class.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace side {

enum class TItemOrder : std::uint8_t {
  kStored,  // as the index holds them
  kRandom,  // drawn afresh for each session
};

enum class TFeedback : std::uint8_t {
  kEachAnswer,  // "right" or "wrong" after each answer, as the old program
  kAtEnd,       // nothing until the result
};

// The least share of the points, in percent, for a 5, a 4 and a 3; below the
// last, a 2.
struct TMarkThresholds {
  std::uint8_t Five = 0;
  std::uint8_t Four = 0;
  std::uint8_t Three = 0;
  friend bool operator==(const TMarkThresholds&, const TMarkThresholds&) = default;
};

inline constexpr std::size_t kMaxTitleLength = 60;
inline constexpr std::uint32_t kMaxTimeLimitMinutes = 1440;  // a day

struct TTestSettings {
  std::string Title;                       // cp866; empty: none
  std::uint32_t TimeLimitMinutes = 0;      // 0: none
  TItemOrder Order = TItemOrder::kStored;  // of the answerable items
  std::uint32_t Pool = 0;                  // answerable items drawn per session; 0: all
  std::optional<TMarkThresholds> Marks;    // nothing: the rounded rule
  TFeedback Feedback = TFeedback::kEachAnswer;
  std::uint32_t Attempts = 0;        // sessions per pupil; 0: any number
  std::vector<std::string> Classes;  // cp866 names; empty: every class

  friend bool operator==(const TTestSettings&, const TTestSettings&) = default;
};

// What is wrong with a value (cp866, for the teacher), or nothing when it
// may be stored: a title of at most kMaxTitleLength characters without
// control characters; a time limit up to kMaxTimeLimitMinutes; thresholds
// with 100 >= Five > Four > Three >= 1; class names of 1 to 25 characters
// without control characters, none twice.
std::optional<std::string> TitleFault(std::string_view title);
std::optional<std::string> TimeLimitFault(std::uint32_t minutes);
std::optional<std::string> MarksFault(const TMarkThresholds& marks);
std::optional<std::string> ClassesFault(const std::vector<std::string>& classes);

// The class names of a list typed as text: separated by commas, blanks
// around each dropped; a text of blanks names none (every class).
std::vector<std::string> SplitClassNames(std::string_view names);

}  // namespace side
