// An item's side data of any content, read as the definition of an item
// kind: either no kind, a broken one with a fault to tell, or a well-formed
// kind that writes back to a definition reading the same, whose stored form
// (when the old files can hold it) fits it, and that scores any answer with
// a share from nothing to whole.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/side/item_downgrade.h"
#include "data/side/item_kind.h"
#include "data/side/item_scoring.h"
#include "require.h"

using fuzzing::Require;

namespace {

void RequireShare(const side::TCredit& credit) { Require(credit.Of > 0 && credit.Got <= credit.Of); }

// Answers of every kind drawn from the input's bytes.
void ScoreWith(const side::TItemKind& kind, std::string_view bytes) {
  const auto at = [&](std::size_t i) {
    return bytes.empty() ? 0u : static_cast<unsigned char>(bytes[i % bytes.size()]);
  };
  if (const auto* several = std::get_if<side::TSeveralRight>(&kind)) {
    std::vector<bool> chosen;
    for (std::size_t i = 0; i < several->Variants.size(); ++i) chosen.push_back(at(i) % 2 == 1);
    RequireShare(side::ScoreSeveral(*several, chosen));
  } else if (const auto* answers = std::get_if<side::TTypedAnswers>(&kind)) {
    RequireShare(side::ScoreTyped(*answers, bytes));
    Require(side::ScoreTyped(*answers, answers->Answers.front()).Full());
  } else if (const auto* number = std::get_if<side::TNumberAnswer>(&kind)) {
    side::CheckNumber(*number, bytes);
    Require(side::CheckNumber(*number, number->Value.Text()) == side::TNumberRead::kRight);
  } else if (const auto* ordering = std::get_if<side::TOrdering>(&kind)) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < ordering->Variants.size(); ++i) order.push_back(at(i));
    RequireShare(side::ScoreOrdering(*ordering, order));
  } else if (const auto* matching = std::get_if<side::TMatching>(&kind)) {
    std::vector<std::optional<std::size_t>> given;
    for (std::size_t i = 0; i < matching->Pairs.size(); ++i)
      given.push_back(at(i) % 3 == 0 ? std::nullopt : std::optional<std::size_t>(at(i)));
    RequireShare(side::ScoreMatching(*matching, given));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const side::TKindRead read = side::ReadItemKind(bytes);
  Require((read.State == side::TKindState::kBroken) == !read.Fault.empty());
  if (read.State != side::TKindState::kDefined) return 0;
  Require(!side::KindFault(read.Kind));
  const std::string rewritten = side::WithItemKind(bytes, read.Kind);
  const side::TKindRead again = side::ReadItemKind(rewritten);
  Require(again.State == side::TKindState::kDefined && again.Kind == read.Kind);
  Require(side::WithItemKind(rewritten, again.Kind) == rewritten);
  Require(side::ReadItemKind(side::WithoutItemKind(rewritten)).State == side::TKindState::kNone);
  if (const std::optional<side::TStoredForm> form = side::StoredFormOf(read.Kind))
    Require(side::StoredFormFits(read.Kind, *form));
  ScoreWith(read.Kind, bytes);
  return 0;
}
