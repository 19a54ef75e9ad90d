/*
 * Converts item kinds between the JSON object of an item and the typed variant the program works
 * with. Reading goes from ReadItemKind, which sorts out objects without a known kind, to
 * TKindReader, which builds the value field by field and then has KindFault check it as a whole.
 * Writing first removes the fields of any earlier kind and then lets TKindWriter add the new ones,
 * so fields that belong to something else survive. Texts are code page 866 in memory and UTF-8 in
 * the JSON.
 */
#include "data/side/item_kind.h"

#include <nlohmann/json.hpp>

#include "data/side/side_json.h"
#include "platform/cp866.h"

namespace side {
namespace {

using TJson = nlohmann::ordered_json;

constexpr std::string_view kKindKey = "kind";
// These words are part of the stored format. A new kind needs its word here, in TKindReader::Read
// and in the test in ReadItemKind, its fields in kKnownKeys, an overload in TKindWriter and its
// rules in KindFault.
constexpr std::string_view kSeveralWord = "several", kAnswersWord = "answers", kNumberWord = "number",
                           kOrderingWord = "ordering", kMatchingWord = "matching";
// Every field a kind of this version defines: what a rewrite with another
// kind drops.
constexpr std::string_view kKnownKeys[] = {"kind",        "variants",      "scoring", "answers",
                                           "ignore_case", "ignore_blanks", "yo_as_e", "value",
                                           "tolerance",   "from",          "to",      "pairs"};

// Reads the fields of one kind; the first fault is kept.
class TKindReader {
 public:
  // Keeps a reference, so the parsed object must outlive the reader.
  explicit TKindReader(const TJson& object) : object_(object) {}

  std::optional<TItemKind> Read(std::string_view kind) {
    std::optional<TItemKind> read;
    if (kind == kSeveralWord) read = Several();
    if (kind == kAnswersWord) read = Answers();
    if (kind == kNumberWord) read = Number();
    if (kind == kOrderingWord) read = Ordering();
    if (kind == kMatchingWord) read = Matching();
    // Empty when a field failed, with the text already stored by Fail, or when the word is none of
    // the five.
    if (!read) return std::nullopt;
    // The fields may each read well and still not make a usable kind, such as a range that ends
    // before it starts, so the whole is checked before it is given out.
    if (auto fault = KindFault(*read)) {
      fault_ = std::move(*fault);
      return std::nullopt;
    }
    return read;
  }
  const std::string& Fault() const { return fault_; }

 private:
  const TJson* Field(std::string_view key) const {
    const auto found = object_.find(std::string(key));
    return found == object_.end() ? nullptr : &*found;
  }
  template <typename T>
  std::optional<T> Fail(std::string_view field, std::string_view why) {
    fault_ = std::string("поле \""_cp).append(field).append("\": ").append(why);
    return std::nullopt;
  }
  std::optional<std::string> Text(const TJson* value, std::string_view field) {
    if (!value || !value->is_string()) return Fail<std::string>(field, "ожидалась строка"_cp);
    std::optional<std::string> text = json::Cp866Of(value->get_ref<const std::string&>());
    if (!text) return Fail<std::string>(field, "есть знак, которого нет в кодировке 866"_cp);
    return text;
  }
  std::optional<bool> Flag(std::string_view field, bool absent) {
    const TJson* value = Field(field);
    // An absent field gives the default, while an empty result means a fault; callers must test
    // for a value first and read the flag after.
    if (!value) return absent;
    if (!value->is_boolean()) return Fail<bool>(field, "ожидалось true или false"_cp);
    return value->get<bool>();
  }
  std::optional<TScoring> Scoring(TScoring absent) {
    const TJson* value = Field("scoring");
    // The default comes from the caller because the kinds differ: all or nothing for several and
    // ordering, partial for matching.
    if (!value) return absent;
    if (value->is_string() && value->get_ref<const std::string&>() == "all") return TScoring::kAllOrNothing;
    if (value->is_string() && value->get_ref<const std::string&>() == "partial") return TScoring::kPartial;
    return Fail<TScoring>("scoring", "ожидалось \"all\" или \"partial\""_cp);
  }
  std::optional<TDecimal> Number(std::string_view field) {
    // The number stands in the JSON as a string, "3.14" in quotes; a bare JSON number is refused,
    // so no value passes through a binary fraction. A missing field fails here as well, since Text
    // takes nullptr for no string.
    const std::optional<std::string> text = Text(Field(field), field);
    if (!text) return std::nullopt;
    const std::optional<TDecimal> number = ParseDecimal(*text);
    if (!number) return Fail<TDecimal>(field, "ожидалось число вида \"3.14\""_cp);
    return number;
  }
  const TJson* Array(std::string_view field) {
    const TJson* value = Field(field);
    // Fail yields an empty optional, which value_or turns into the nullptr that callers test.
    if (!value || !value->is_array()) return Fail<const TJson*>(field, "ожидался список [ ... ]"_cp).value_or(nullptr);
    return value;
  }

  std::optional<TItemKind> Several() {
    TSeveralRight several;
    const TJson* variants = Array("variants");
    if (!variants) return std::nullopt;
    for (const TJson& entry : *variants) {
      if (!entry.is_object()) return Fail<TItemKind>("variants", "ожидались объекты {\"text\": ...}"_cp);
      // On a const object operator[] requires the key to exist, hence the contains test; nullptr
      // makes Text report the missing string.
      const auto text = Text(entry.contains("text") ? &entry["text"] : nullptr, "variants.text");
      if (!text) return std::nullopt;
      const auto right = entry.find("right");
      if (right != entry.end() && !right->is_boolean())
        return Fail<TItemKind>("variants.right", "ожидалось true или false"_cp);
      several.Variants.push_back({*text, right != entry.end() && right->get<bool>()});
    }
    const auto scoring = Scoring(TScoring::kAllOrNothing);
    if (!scoring) return std::nullopt;
    several.Scoring = *scoring;
    return several;
  }

  std::optional<TItemKind> Answers() {
    TTypedAnswers answers;
    const TJson* list = Array("answers");
    if (!list) return std::nullopt;
    for (const TJson& entry : *list) {
      auto text = Text(&entry, "answers");
      if (!text) return std::nullopt;
      answers.Answers.push_back(std::move(*text));
    }
    const auto ignoreCase = Flag("ignore_case", true), ignoreBlanks = Flag("ignore_blanks", true),
               yoAsE = Flag("yo_as_e", false);
    // Tests whether each flag was read, not whether it is true; a flag set to false passes.
    if (!ignoreCase || !ignoreBlanks || !yoAsE) return std::nullopt;
    answers.IgnoreCase = *ignoreCase;
    answers.IgnoreBlanks = *ignoreBlanks;
    answers.YoAsE = *yoAsE;
    return answers;
  }

  std::optional<TItemKind> Number() {
    TNumberAnswer number;
    // Either end is enough to make it a range: the other then has to be there too, and "value" and
    // "tolerance" are not looked at.
    if (Field("from") || Field("to")) {
      const auto from = Number("from"), to = Number("to");
      if (!from || !to) return std::nullopt;
      number.Value = *from;
      number.RangeEnd = *to;
      return number;
    }
    const auto value = Number("value");
    if (!value) return std::nullopt;
    number.Value = *value;
    if (Field("tolerance")) {
      const auto tolerance = Number("tolerance");
      if (!tolerance) return std::nullopt;
      number.Tolerance = *tolerance;
    }
    return number;
  }

  std::optional<TItemKind> Ordering() {
    TOrdering ordering;
    const TJson* variants = Array("variants");
    if (!variants) return std::nullopt;
    for (const TJson& entry : *variants) {
      auto text = Text(&entry, "variants");
      if (!text) return std::nullopt;
      ordering.Variants.push_back(std::move(*text));
    }
    const auto scoring = Scoring(TScoring::kAllOrNothing);
    if (!scoring) return std::nullopt;
    ordering.Scoring = *scoring;
    return ordering;
  }

  std::optional<TItemKind> Matching() {
    TMatching matching;
    const TJson* pairs = Array("pairs");
    if (!pairs) return std::nullopt;
    for (const TJson& entry : *pairs) {
      if (!entry.is_object()) return Fail<TItemKind>("pairs", "ожидались объекты {\"left\": ..., \"right\": ...}"_cp);
      auto left = Text(entry.contains("left") ? &entry["left"] : nullptr, "pairs.left");
      if (!left) return std::nullopt;
      auto right = Text(entry.contains("right") ? &entry["right"] : nullptr, "pairs.right");
      if (!right) return std::nullopt;
      matching.Pairs.push_back({std::move(*left), std::move(*right)});
    }
    const auto scoring = Scoring(TScoring::kPartial);
    if (!scoring) return std::nullopt;
    matching.Scoring = *scoring;
    return matching;
  }

  const TJson& object_;
  std::string fault_;
};

std::string_view ScoringWord(TScoring scoring) { return scoring == TScoring::kPartial ? "partial" : "all"; }
std::string Utf8(std::string_view text) { return cp866::ToUtf8(text); }

// The fields of `kind` into `object`.
struct TKindWriter {
  // A reference to the caller's object, which is changed in place; that is why the overloads can
  // be const.
  TJson& Object;
  void operator()(const TSeveralRight& several) const {
    Object["kind"] = kSeveralWord;
    TJson variants = TJson::array();
    for (const TVariant& variant : several.Variants) {
      // The doubled braces make an object with one member, not an array. "right" is written just
      // for right variants, as the reader takes its absence for false.
      TJson entry = {{"text", Utf8(variant.Text)}};
      if (variant.Right) entry["right"] = true;
      variants.push_back(std::move(entry));
    }
    Object["variants"] = std::move(variants);
    Object["scoring"] = ScoringWord(several.Scoring);
  }
  void operator()(const TTypedAnswers& answers) const {
    Object["kind"] = kAnswersWord;
    TJson list = TJson::array();
    for (const std::string& answer : answers.Answers) list.push_back(Utf8(answer));
    Object["answers"] = std::move(list);
    Object["ignore_case"] = answers.IgnoreCase;
    Object["ignore_blanks"] = answers.IgnoreBlanks;
    Object["yo_as_e"] = answers.YoAsE;
  }
  void operator()(const TNumberAnswer& number) const {
    Object["kind"] = kNumberWord;
    if (number.RangeEnd) {
      // Written as text, so a value read as "1,50" goes out as "1.50" with both digits, and
      // reading it again gives the same Units and Scale.
      Object["from"] = number.Value.Text();
      Object["to"] = number.RangeEnd->Text();
    } else {
      Object["value"] = number.Value.Text();
      Object["tolerance"] = number.Tolerance.Text();
    }
  }
  void operator()(const TOrdering& ordering) const {
    Object["kind"] = kOrderingWord;
    TJson variants = TJson::array();
    for (const std::string& variant : ordering.Variants) variants.push_back(Utf8(variant));
    Object["variants"] = std::move(variants);
    Object["scoring"] = ScoringWord(ordering.Scoring);
  }
  void operator()(const TMatching& matching) const {
    Object["kind"] = kMatchingWord;
    TJson pairs = TJson::array();
    for (const TPair& pair : matching.Pairs) pairs.push_back({{"left", Utf8(pair.Left)}, {"right", Utf8(pair.Right)}});
    Object["pairs"] = std::move(pairs);
    Object["scoring"] = ScoringWord(matching.Scoring);
  }
};

TJson ObjectOf(std::string_view itemJson) {
  TJson object = TJson::parse(itemJson, nullptr, false);
  return object.is_object() ? object : TJson::object();
}

void DropKnownFields(TJson& object) {
  // Erasing an absent key does nothing, so the fields of all kinds can be dropped without asking
  // which one was there.
  for (const std::string_view key : kKnownKeys) object.erase(std::string(key));
}

bool PartFault(std::string_view text) { return text.empty() || text.size() > kMaxPartLength; }

bool HasControl(std::string_view text) {
  // The cast matters where char is signed: Cyrillic letters of code page 866 lie above 127 and
  // would count as negative, below 32.
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 32) return true;
  return false;
}

}  // namespace

TKindRead ReadItemKind(std::string_view itemJson) {
  TKindRead read;
  const TJson object = TJson::parse(itemJson, nullptr, false);
  if (!object.is_object()) return read;
  const auto kind = object.find(std::string(kKindKey));
  // An object without a kind, or with a word unknown here, is not reported as a fault: the result
  // is returned as it was constructed. Only a known word whose fields fail becomes kBroken.
  if (kind == object.end() || !kind->is_string()) return read;
  const std::string& word = kind->get_ref<const std::string&>();
  if (word != kSeveralWord && word != kAnswersWord && word != kNumberWord && word != kOrderingWord &&
      word != kMatchingWord)
    return read;
  TKindReader reader(object);
  if (std::optional<TItemKind> defined = reader.Read(word)) {
    read.State = TKindState::kDefined;
    read.Kind = std::move(*defined);
  } else {
    read.State = TKindState::kBroken;
    read.Fault = reader.Fault();
  }
  return read;
}

std::string WithItemKind(std::string_view itemJson, const TItemKind& kind) {
  TJson object = ObjectOf(itemJson);
  // Leftovers would change the meaning: a "from" kept from a range would make a new single value
  // read as a range again. Fields not in kKnownKeys stay, in their order, and the new ones follow
  // them.
  DropKnownFields(object);
  std::visit(TKindWriter{object}, kind);
  return object.dump();
}

std::string WithoutItemKind(std::string_view itemJson) {
  TJson object = ObjectOf(itemJson);
  DropKnownFields(object);
  return object.dump();
}

// The reader runs this itself, but WithItemKind does not, so a caller checks a kind before writing
// it. Passing here does not mean the old files can hold the kind: a variant that begins with "+"
// passes and is refused by StoredFormOf.
std::optional<std::string> KindFault(const TItemKind& kind) {
  const auto parts = [](std::size_t count, std::size_t least) -> std::optional<std::string> {
    if (count < least) return std::string(least == 1 ? "нет ни одного ответа"_cp : "меньше двух частей"_cp);
    // The message spells out the limit, so it has to change together with kMaxKindParts.
    if (count > kMaxKindParts) return std::string("больше 40 частей"_cp);
    return std::nullopt;
  };
  const auto texts = [](std::initializer_list<std::string_view> list) -> std::optional<std::string> {
    for (const std::string_view text : list) {
      if (PartFault(text)) return std::string("пустая или длиннее 255 знаков часть"_cp);
      // A CR LF inside a text would split it into two lines of a stored choice item.
      if (HasControl(text)) return std::string("управляющий знак в тексте"_cp);
    }
    return std::nullopt;
  };
  if (const auto* several = std::get_if<TSeveralRight>(&kind)) {
    if (auto fault = parts(several->Variants.size(), 2)) return fault;
    bool anyRight = false;
    for (const TVariant& variant : several->Variants) {
      if (auto fault = texts({variant.Text})) return fault;
      anyRight = anyRight || variant.Right;
    }
    if (!anyRight) return std::string("нет ни одного верного варианта"_cp);
  } else if (const auto* answers = std::get_if<TTypedAnswers>(&kind)) {
    if (auto fault = parts(answers->Answers.size(), 1)) return fault;
    for (const std::string& answer : answers->Answers) {
      // Tested before the general check, whose limit of 255 would let an answer of 80 characters
      // through.
      if (answer.size() > 74) return std::string("ответ длиннее 74 знаков"_cp);
      if (auto fault = texts({answer})) return fault;
    }
  } else if (const auto* number = std::get_if<TNumberAnswer>(&kind)) {
    // Equal ends pass, which makes a range of one value. The tolerance is checked just for a
    // single value, as the writer does not store it with a range.
    if (number->RangeEnd && CompareDecimals(number->Value, *number->RangeEnd) > 0)
      return std::string("начало промежутка больше его конца"_cp);
    if (!number->RangeEnd && number->Tolerance.Units < 0) return std::string("допуск меньше нуля"_cp);
  } else if (const auto* ordering = std::get_if<TOrdering>(&kind)) {
    if (auto fault = parts(ordering->Variants.size(), 2)) return fault;
    for (const std::string& variant : ordering->Variants)
      if (auto fault = texts({variant})) return fault;
  } else if (const auto* matching = std::get_if<TMatching>(&kind)) {
    if (auto fault = parts(matching->Pairs.size(), 2)) return fault;
    for (const TPair& pair : matching->Pairs)
      if (auto fault = texts({pair.Left, pair.Right})) return fault;
  }
  return std::nullopt;
}

}  // namespace side
