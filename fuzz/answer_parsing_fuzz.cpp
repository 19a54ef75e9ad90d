// The answers text of a choice item turned into answer lines, into a list
// that keeps the read order and into one that shuffles like a session's.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/bank/answer_list.h"
#include "data/bank/answer_parsing.h"
#include "data/bank/item_data.h"
#include "fuzz_input.h"
#include "kit/shuffled_collection.h"
#include "platform/random.h"
#include "require.h"

using fuzzing::Require;

namespace {

// A session's answer list: every line lands at a random place.
class TShufflingList final : public bank::TAnswerList {
 public:
  explicit TShufflingList(std::uint32_t seed) : random_(seed), lines_(random_) {}

  const std::string* Insert(std::string line) override { return &lines_.At(lines_.Insert(std::move(line))); }
  std::size_t Count() const override { return lines_.Count(); }
  const std::string& At(std::size_t position) const override { return lines_.At(position); }
  std::optional<std::size_t> IndexOf(const std::string* entry) const override { return lines_.IndexOf(entry); }

 private:
  platform::TRandom random_;
  kit::TShuffledCollection lines_;
};

// The lines as the parser should see them, worked out the plain way: the
// entries in read order and which of them is the right answer.
struct TExpected {
  std::vector<std::string> entries;
  std::optional<std::size_t> right;
};

TExpected Expected(std::string_view text) {
  TExpected expected;
  text = text.substr(0, bank::kMaxTextLength);
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\r', start), text.size());
    std::string line;
    for (const char c : text.substr(start, end - start))
      if (c != '\n' && line.size() < bank::kMaxAnswerLineLength) line.push_back(c);
    const bool marked = !line.empty() && line.front() == '+';
    if (marked) line.erase(0, 1);
    if (!line.empty()) {
      if (marked) expected.right = expected.entries.size();
      expected.entries.push_back(line);
    }
    start = end + 1;
  }
  return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::TFuzzInput input(data, size);
  const std::uint32_t seed = input.TakeUint32();
  const std::string_view text = input.TakeRest();
  const TExpected expected = Expected(text);

  bank::TAppendingAnswerList inOrder;
  const std::int16_t right = bank::ParseAnswers(text, inOrder);
  Require(inOrder.Count() == expected.entries.size());
  for (std::size_t i = 0; i < inOrder.Count(); ++i) Require(inOrder.At(i) == expected.entries[i]);
  Require(expected.right ? right == static_cast<std::int16_t>(*expected.right) : right == -1);

  TShufflingList shuffled(seed);
  const std::int16_t shuffledRight = bank::ParseAnswers(text, shuffled);
  Require(shuffled.Count() == expected.entries.size());
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < shuffled.Count(); ++i) lines.push_back(shuffled.At(i));
  std::vector<std::string> sortedExpected = expected.entries;
  std::sort(lines.begin(), lines.end());
  std::sort(sortedExpected.begin(), sortedExpected.end());
  Require(lines == sortedExpected);
  if (expected.right) {
    Require(shuffledRight >= 0 && static_cast<std::size_t>(shuffledRight) < shuffled.Count());
    Require(shuffled.At(static_cast<std::size_t>(shuffledRight)) == expected.entries[*expected.right]);
  } else {
    Require(shuffledRight == -1);
  }
  return 0;
}
