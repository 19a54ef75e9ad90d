/*
 * Turns an item kind into the editor's lines and options and back, and writes its right answer as
 * one text. KindLines and OptionsOf take a kind apart. KindFromLines goes the other way: it splits
 * the text with Lines, builds the alternative asked for and puts it through KindFault, so the
 * result is either a kind that passed that check or a message in cp866.
 */
#include "data/side/item_kind_text.h"

#include <vector>

#include "data/side/item_downgrade.h"
#include "platform/cp866.h"

namespace side {
namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kPairArrow = "->";

// Only the space character is cut, so a tab stays. Text of nothing but spaces returns early, since
// npos must not reach the substr arithmetic.
std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The lines that are not blank, each without blanks at its ends; LF alone
// is dropped as the answers text drops it.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  const auto end = [&] {
    if (std::string trimmed = Trimmed(line); !trimmed.empty()) lines.push_back(std::move(trimmed));
    line.clear();
  };
  for (const char c : text) {
    // CR alone ends a line and LF is skipped: "a", CR, LF, "b" gives two lines, while "a", LF, "b"
    // gives the one line "ab".
    if (c == '\r') {
      end();
    } else if (c != '\n') {
      line.push_back(c);
    }
  }
  // The last line has no CR after it and is closed here; when the text ends in a line break, this
  // adds nothing, as end() drops an empty line.
  end();
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(text.empty() ? "" : kLineBreak).append(line);
  return text;
}

std::string WithComma(std::string number) {
  for (char& c : number)
    if (c == '.') c = ',';
  return number;
}

// The string alternative of the result means a refusal, so a caller tells success by which
// alternative it holds.
std::variant<TItemKind, std::string> Checked(TItemKind kind) {
  if (std::optional<std::string> fault = KindFault(kind)) return std::move(*fault);
  return kind;
}

std::variant<TItemKind, std::string> NumberFrom(const std::vector<std::string>& lines) {
  constexpr std::string_view kForm = "ожидалось число: 3,14, 3,14:0,01 (с допуском) или 1..5 (промежуток)"_cp;
  if (lines.size() != 1) return std::string(kForm);
  const std::string& line = lines.front();
  TNumberAnswer number;
  // The range sign is looked for before the colon. In "1..5" it stands at 1, so the halves are
  // substr(0, 1), "1", and substr(3), "5".
  if (const auto dots = line.find(".."); dots != std::string::npos) {
    const auto from = ParseDecimal(line.substr(0, dots)), to = ParseDecimal(line.substr(dots + 2));
    if (!from || !to) return std::string(kForm);
    number.Value = *from;
    number.RangeEnd = *to;
  } else {
    const auto colon = line.find(':');
    // Without a colon, find gives npos and substr takes the whole line as the value. In
    // "3,14:0,01" the colon is at 4, which leaves "3,14" here and "0,01" for the tolerance.
    const auto value = ParseDecimal(line.substr(0, colon));
    if (!value) return std::string(kForm);
    number.Value = *value;
    if (colon != std::string::npos) {
      const auto tolerance = ParseDecimal(line.substr(colon + 1));
      if (!tolerance) return std::string(kForm);
      number.Tolerance = *tolerance;
    }
  }
  return Checked(number);
}

}  // namespace

// The cast holds only while TNewKind lists its values in the order of the alternatives of
// TItemKind: TOrdering has index 3, as kOrdering does. Change both together.
TNewKind NewKindOf(const TItemKind& kind) { return static_cast<TNewKind>(kind.index()); }

// An option the kind does not have keeps its default, so a number gives a TKindOptions with
// nothing changed.
TKindOptions OptionsOf(const TItemKind& kind) {
  TKindOptions options;
  if (const auto* several = std::get_if<TSeveralRight>(&kind)) options.Scoring = several->Scoring;
  if (const auto* ordering = std::get_if<TOrdering>(&kind)) options.Scoring = ordering->Scoring;
  if (const auto* matching = std::get_if<TMatching>(&kind)) options.Scoring = matching->Scoring;
  if (const auto* answers = std::get_if<TTypedAnswers>(&kind)) {
    options.IgnoreCase = answers->IgnoreCase;
    options.IgnoreBlanks = answers->IgnoreBlanks;
    options.YoAsE = answers->YoAsE;
  }
  return options;
}

std::string KindLines(const TItemKind& kind) {
  std::vector<std::string> lines;
  if (const auto* several = std::get_if<TSeveralRight>(&kind))
    for (const TVariant& variant : several->Variants) lines.push_back((variant.Right ? "+" : "") + variant.Text);
  if (const auto* answers = std::get_if<TTypedAnswers>(&kind)) lines = answers->Answers;
  if (const auto* number = std::get_if<TNumberAnswer>(&kind)) {
    std::string line = WithComma(number->Value.Text());
    // A range leaves the tolerance out, as it does not use it, and a zero tolerance is not
    // written: an exact 3.14 becomes "3,14", which NumberFrom takes back with the default
    // tolerance.
    if (number->RangeEnd)
      line.append("..").append(WithComma(number->RangeEnd->Text()));
    else if (number->Tolerance.Units != 0)
      line.append(":").append(WithComma(number->Tolerance.Text()));
    lines.push_back(std::move(line));
  }
  if (const auto* ordering = std::get_if<TOrdering>(&kind)) lines = ordering->Variants;
  if (const auto* matching = std::get_if<TMatching>(&kind))
    for (const TPair& pair : matching->Pairs)
      lines.push_back(pair.Left + " " + std::string(kPairArrow) + " " + pair.Right);
  return Joined(lines);
}

std::string RightAnswerOf(const TItemKind& kind) {
  std::string text;
  // The separator goes before a part, and only once the text has something in it, so none is left
  // at either end: right variants 2 and 4 give "2; 4".
  const auto add = [&](std::string_view part, std::string_view between) {
    text.append(text.empty() ? "" : between).append(part);
  };
  if (const auto* several = std::get_if<TSeveralRight>(&kind))
    for (const TVariant& variant : several->Variants)
      if (variant.Right) add(variant.Text, "; ");
  if (const auto* answers = std::get_if<TTypedAnswers>(&kind))
    for (const std::string& answer : answers->Answers) add(answer, " / ");
  if (const auto* number = std::get_if<TNumberAnswer>(&kind)) {
    if (number->RangeEnd)
      text = std::string("от "_cp) + WithComma(number->Value.Text()) + std::string(" до "_cp) +
             WithComma(number->RangeEnd->Text());
    else if (number->Tolerance.Units != 0)
      text = WithComma(number->Value.Text()) + std::string(" (допуск "_cp) + WithComma(number->Tolerance.Text()) + ")";
    else
      text = WithComma(number->Value.Text());
  }
  if (const auto* ordering = std::get_if<TOrdering>(&kind)) text = OrderLine(ordering->Variants);
  if (const auto* matching = std::get_if<TMatching>(&kind)) text = MatchingLine(matching->Pairs);
  return text;
}

std::variant<TItemKind, std::string> KindFromLines(TNewKind kind, std::string_view text, const TKindOptions& options) {
  const std::vector<std::string> lines = Lines(text);
  switch (kind) {
    case TNewKind::kSeveral: {
      TSeveralRight several{{}, options.Scoring};
      for (const std::string& line : lines) {
        // front() relies on Lines never handing out an empty line. "+ 4" becomes the right variant
        // "4", while a lone "+" leaves no text and gets a message of its own.
        const bool right = line.front() == '+';
        std::string variant = right ? Trimmed(std::string_view(line).substr(1)) : line;
        if (variant.empty()) return std::string("вариант из одного знака \"+\""_cp);
        several.Variants.push_back({std::move(variant), right});
      }
      return Checked(std::move(several));
    }
    case TNewKind::kAnswers:
      // Empty text gives an empty list of answers here; judging the number of parts is left to
      // KindFault, for the other list kinds as well.
      return Checked(TTypedAnswers{lines, options.IgnoreCase, options.IgnoreBlanks, options.YoAsE});
    case TNewKind::kNumber: return NumberFrom(lines);
    case TNewKind::kOrdering: return Checked(TOrdering{lines, options.Scoring});
    case TNewKind::kMatching: {
      TMatching matching{{}, options.Scoring};
      for (const std::string& line : lines) {
        // The first arrow divides the pair, so "a -> b -> c" has "a" on the left and "b -> c" on
        // the right. The blanks around it are optional, as both sides are trimmed.
        const auto arrow = line.find(kPairArrow);
        if (arrow == std::string::npos) return std::string("в строке пары нет знака \"->\": "_cp) + line;
        matching.Pairs.push_back({Trimmed(std::string_view(line).substr(0, arrow)),
                                  Trimmed(std::string_view(line).substr(arrow + kPairArrow.size()))});
      }
      return Checked(std::move(matching));
    }
  }
  // Reached only when `kind` holds none of the listed values; the empty string is still the
  // refusing alternative.
  return std::string();
}

}  // namespace side
