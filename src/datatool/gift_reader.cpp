#include "datatool/gift_reader.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <utility>

#include "data/bank/bank_files.h"
#include "datatool/join.h"
#include "datatool/markup_text.h"
#include "platform/ascii_case.h"
#include "platform/cp866.h"

namespace datatool {
namespace {

// One character of a question after the escapes are taken: `Escaped` marks
// one that a backslash made ordinary (and "\n"), which never has a meaning
// in the format.
struct TToken {
  char Byte;
  bool Escaped;
  // Kept per character so that an error can name the exact line inside a question of several
  // lines.
  std::size_t Line;
};
using TTokens = std::vector<TToken>;

// ">" too, so that an answer to type can hold "->" (written "-\>") without
// making its question a matching.
constexpr std::string_view kEscapable = "~=#{}:\\>";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// An escaped line break is not blank, so one written as "\n" at the edge of a text survives
// trimming while a real line break there is cut off.
bool IsBlank(const TToken& t) { return !t.Escaped && IsBlank(t.Byte); }
bool Is(const TToken& t, char c) { return !t.Escaped && t.Byte == c; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// `text` is one of `words`, ignoring the letter case of A to Z.
bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [text](std::string_view word) { return platform::SameIgnoringAsciiCase(text, word); });
}

// The tokens [begin, end) with blank ones cut off both ends.
void TrimTokens(const TTokens& tokens, std::size_t& begin, std::size_t& end) {
  while (begin < end && IsBlank(tokens[begin])) ++begin;
  while (end > begin && IsBlank(tokens[end - 1])) --end;
}

// The characters of the tokens [begin, end), blanks at the ends included.
std::string RawText(const TTokens& tokens, std::size_t begin, std::size_t end) {
  std::string text(end > begin ? end - begin : 0, '\0');
  for (std::size_t i = begin; i < end; ++i) text[i - begin] = tokens[i].Byte;
  return text;
}

std::string TextOf(const TTokens& tokens, std::size_t begin, std::size_t end) {
  TrimTokens(tokens, begin, end);
  return RawText(tokens, begin, end);
}

// Gives `end` when there is no unescaped `c`, so callers test the result against their own bound.
std::size_t Find(const TTokens& tokens, char c, std::size_t from, std::size_t end) {
  for (std::size_t i = from; i < end; ++i)
    if (Is(tokens[i], c)) return i;
  return end;
}

// Where "####", the general feedback, begins in [from, end).
std::size_t FindGeneralFeedback(const TTokens& tokens, std::size_t from, std::size_t end) {
  for (std::size_t i = from; i + 4 <= end; ++i)
    if (Is(tokens[i], '#') && Is(tokens[i + 1], '#') && Is(tokens[i + 2], '#') && Is(tokens[i + 3], '#')) return i;
  return end;
}

// A decimal number as GIFT writes one: "42", "-3.14", ".5", "6.02e23".
bool IsNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  std::size_t count = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    count += digits();
  }
  if (count == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

// A number that is zero however it is written ("0", "0.000", "-0").
bool IsZero(std::string_view number) {
  return std::all_of(number.begin(), number.end(), [](char c) { return c == '0' || c == '.' || c == '+' || c == '-'; });
}

// The text of a name or a message shortened to a line: at most this many
// characters, never a UTF-8 sequence cut.
std::string Shortened(std::string_view utf8) {
  constexpr std::size_t kLongest = 60;
  std::size_t pos = 0;
  for (std::size_t characters = 0; pos < utf8.size() && characters < kLongest; ++characters)
    cp866::DecodeUtf8(utf8, pos);
  std::string shown(utf8.substr(0, pos));
  for (char& c : shown)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  if (pos < utf8.size()) shown.append("...");
  return shown;
}

enum class TFormat { kMoodle, kPlain, kHtml, kMarkdown };

// A format mark "[html]" at the start of `text`: the format, and the text
// after the mark; the text as it is for none.
std::pair<std::optional<TFormat>, std::string_view> FormatMark(std::string_view text) {
  constexpr std::pair<std::string_view, TFormat> kMarks[] = {{"[moodle]", TFormat::kMoodle},
                                                             {"[plain]", TFormat::kPlain},
                                                             {"[html]", TFormat::kHtml},
                                                             {"[markdown]", TFormat::kMarkdown}};
  for (const auto& [mark, format] : kMarks)
    if (platform::StartsIgnoringAsciiCase(text, mark)) return {format, text.substr(mark.size())};
  return {std::nullopt, text};
}

std::string InPlainText(std::string_view text, TFormat format) {
  switch (format) {
    case TFormat::kHtml: return HtmlToPlainText(text);
    case TFormat::kMarkdown: return MarkdownToPlainText(text);
    case TFormat::kMoodle:
    case TFormat::kPlain: break;
  }
  return std::string(text);
}

std::string_view FormatName(TFormat format) { return format == TFormat::kHtml ? "HTML" : "Markdown"; }

// A fault of one question, before it is placed in the file.
struct TFault {
  std::size_t Line;
  TSkipReason Reason;
  std::string Message;
};

// One answer of a multiple choice, a short answer or a number, as written:
// its mark, its weight, its text and whether feedback follows it.
struct TAnswerPart {
  char Mark = '=';  // '=' or '~'
  std::size_t Line = 0;
  std::optional<std::string> Weight;  // the percent between the "%" signs
  std::string Text;                   // escapes taken, trimmed
  bool Feedback = false;              // a text after "#"
  // Where in Text the first arrow "->" begins that no backslash made
  // ordinary; npos when there is none.
  std::size_t Arrow = std::string::npos;
};

// Reads the tokens of one question: each kind of GIFT is one case.
enum class TScoringWord { kAll, kPartial };

class TQuestionReader {
 public:
  // `scoring`: from a "// scoring:" comment before the question.
  TQuestionReader(const TTokens& tokens, TGiftQuestion& question, std::optional<TScoringWord> scoring)
      : tokens_(tokens), question_(question), scoring_(scoring) {}

  std::optional<TFault> Read() {
    std::size_t at = 0;
    std::size_t end = tokens_.size();
    TrimTokens(tokens_, at, end);
    if (const std::optional<TFault> fault = ReadName(at, end)) return fault;
    ReadFormat(at, end);

    const std::size_t open = Find(tokens_, '{', at, end);
    const std::size_t strayClose = Find(tokens_, '}', at, open);
    if (strayClose < open) return Malformed(tokens_[strayClose].Line, "закрывающая скобка \"}\" без открывающей"_cp);
    if (open == end) {
      question_.Kind = TGiftKind::kDescription;
      question_.Text = Finished(QuestionPlain(RawText(tokens_, at, end)));
      if (Trimmed(question_.Text).empty()) return Malformed(question_.Line, "вопрос без текста"_cp);
      return std::nullopt;
    }
    const std::size_t close = Find(tokens_, '}', open + 1, end);
    const std::size_t inner = Find(tokens_, '{', open + 1, close);
    if (inner < close)
      return Malformed(tokens_[inner].Line, "фигурная скобка \"{\" внутри ответов: закройте ответы \"}\""_cp);
    if (close == end) return Malformed(tokens_[open].Line, "фигурная скобка \"{\" не закрыта"_cp);
    const std::size_t secondOpen = Find(tokens_, '{', close + 1, end);
    const std::size_t secondClose = Find(tokens_, '}', close + 1, end);
    if (std::min(secondOpen, secondClose) < end)
      return Malformed(tokens_[std::min(secondOpen, secondClose)].Line,
                       "второй блок ответов в фигурных скобках: у вопроса один блок ответов"_cp);

    // Text after the answers: a missing word, shown as a blank in the text,
    // the blanks around the answers kept around it.
    std::size_t textEnd = open;
    if (close + 1 == end) TrimTokens(tokens_, at, textEnd);
    std::string text = QuestionPlain(RawText(tokens_, at, textEnd));
    if (close + 1 < end) text.append(MissingWordBlank()).append(QuestionPlain(RawText(tokens_, close + 1, end)));
    question_.Text = Finished(std::move(text));
    return ReadAnswers(open + 1, close);
  }

 private:
  std::optional<TFault> ReadName(std::size_t& at, std::size_t end) {
    if (!(at + 1 < end && Is(tokens_[at], ':') && Is(tokens_[at + 1], ':'))) return std::nullopt;
    std::size_t close = at + 2;
    while (close + 1 < end && !(Is(tokens_[close], ':') && Is(tokens_[close + 1], ':'))) ++close;
    if (close + 1 >= end) return Malformed(tokens_[at].Line, "название вопроса не закрыто знаками \"::\""_cp);
    question_.Name = Shortened(TextOf(tokens_, at + 2, close));
    at = close + 2;
    while (at < end && IsBlank(tokens_[at])) ++at;
    return std::nullopt;
  }

  void ReadFormat(std::size_t& at, std::size_t end) {
    if (at >= end || !Is(tokens_[at], '[')) return;
    const std::size_t close = Find(tokens_, ']', at, end);
    if (close == end) return;
    const std::string mark = RawText(tokens_, at, close + 1);
    if (const std::optional<TFormat> format = FormatMark(mark).first) {
      format_ = *format;
      at = close + 1;
    }
  }

  // A text of the question's format as plain text; a change is told once.
  std::string Plain(std::string_view text, std::optional<TFormat> own = std::nullopt) {
    const TFormat format = own.value_or(format_);
    std::string plain = InPlainText(text, format);
    if (plain != text && !markupWarned_) {
      markupWarned_ = true;
      Warn(question_.Line, Join("текст в формате "_cp, FormatName(format),
                                " переведён в простой: разметка снята, проверьте, что он читается"_cp));
    }
    return plain;
  }

  // A part of the question's text as plain text, the pictures of an HTML
  // text noted.
  std::string QuestionPlain(std::string_view text) {
    if (format_ == TFormat::kHtml)
      for (std::string& source : HtmlImageSources(text)) question_.Pictures.push_back(std::move(source));
    return Plain(text);
  }

  // The question's text complete: markup may leave blanks at its ends,
  // where a line break of plain text written as "\n" stays.
  std::string Finished(std::string text) const {
    if (format_ == TFormat::kHtml || format_ == TFormat::kMarkdown) return std::string(Trimmed(text));
    return text;
  }

  void Warn(std::size_t line, std::string_view message) { question_.Warnings.push_back({line, std::string(message)}); }

  static std::optional<TFault> Skip(std::size_t line, TSkipReason reason, std::string_view message) {
    return TFault{line, reason, std::string(message)};
  }
  static std::optional<TFault> Malformed(std::size_t line, std::string_view message) {
    return Skip(line, TSkipReason::kMalformed, message);
  }

  // The answers between the braces, [begin, end): which kind they make.
  std::optional<TFault> ReadAnswers(std::size_t begin, std::size_t end) {
    const std::size_t line = tokens_[begin - 1].Line;
    const std::size_t general = FindGeneralFeedback(tokens_, begin, end);
    if (general < end) {
      if (!TextOf(tokens_, general + 4, end).empty()) feedbackLine_ = tokens_[general].Line;
      end = general;
    }
    TrimTokens(tokens_, begin, end);
    std::optional<TFault> fault;
    if (begin == end) {
      fault = Skip(line, TSkipReason::kEssay,
                   "эссе (пустые скобки \"{}\"): ответа в свободной форме задания zunta не принимают"_cp);
    } else if (Is(tokens_[begin], '#')) {
      fault = ReadNumber(begin + 1, end);
    } else if (Find(tokens_, '~', begin, end) < end) {
      fault = ReadMultipleChoice(begin, end);
    } else if (IsTrueFalse(begin, end)) {
      fault = ReadTrueFalse(begin, end);
    } else {
      fault = ReadShortAnswer(begin, end);
    }
    if (!fault && feedbackLine_)
      Warn(*feedbackLine_, "отзыв (после \"#\" или \"####\") отброшен: задания zunta отзывов не показывают"_cp);
    return fault;
  }

  // The answers [begin, end) split where "=" or "~" begins one.
  std::optional<TFault> SplitAnswers(std::size_t begin, std::size_t end, std::vector<TAnswerPart>& parts) {
    if (!Is(tokens_[begin], '=') && !Is(tokens_[begin], '~'))
      return Malformed(tokens_[begin].Line, "каждый ответ начинается с \"=\" (верный) или \"~\" (неверный)"_cp);
    for (std::size_t at = begin; at < end;) {
      std::size_t next = at + 1;
      while (next < end && !Is(tokens_[next], '=') && !Is(tokens_[next], '~')) ++next;
      parts.push_back(ReadPart(at, next));
      at = next;
    }
    return std::nullopt;
  }

  // One answer, [at, end): its mark at `at`, an optional "%weight%", the
  // text, an optional "#feedback".
  TAnswerPart ReadPart(std::size_t at, std::size_t end) {
    TAnswerPart part;
    part.Mark = tokens_[at].Byte;
    part.Line = tokens_[at].Line;
    std::size_t text = at + 1;
    while (text < end && IsBlank(tokens_[text])) ++text;
    if (text < end && Is(tokens_[text], '%')) {
      const std::size_t close = Find(tokens_, '%', text + 1, end);
      std::string weight = RawText(tokens_, text + 1, close);
      if (close < end && IsNumber(weight)) {
        part.Weight = std::move(weight);
        text = close + 1;
      }
    }
    const std::size_t hash = Find(tokens_, '#', text, end);
    if (hash < end && !TextOf(tokens_, hash + 1, end).empty()) {
      part.Feedback = true;
      if (!feedbackLine_) feedbackLine_ = tokens_[hash].Line;
    }
    std::size_t textEnd = hash;
    TrimTokens(tokens_, text, textEnd);
    part.Text = RawText(tokens_, text, textEnd);
    for (std::size_t i = text; i + 1 < textEnd && part.Arrow == std::string::npos; ++i)
      if (Is(tokens_[i], '-') && Is(tokens_[i + 1], '>')) part.Arrow = i - text;
    return part;
  }

  // The share of the points an answer gives: "=" all, "~" none, unless a
  // weight says otherwise.
  static std::string_view Share(const TAnswerPart& part) {
    if (part.Weight) return *part.Weight;
    return part.Mark == '=' ? "100" : "0";
  }
  static bool IsFull(std::string_view share) {
    double value = 0;
    return std::from_chars(share.data(), share.data() + share.size(), value).ec == std::errc() && value == 100;
  }
  static bool IsPositive(std::string_view share) {
    double value = 0;
    return std::from_chars(share.data(), share.data() + share.size(), value).ec == std::errc() && value > 0;
  }

  bool IsTrueFalse(std::size_t begin, std::size_t end) const {
    const std::size_t hash = Find(tokens_, '#', begin, end);
    return IsOneOf(TextOf(tokens_, begin, hash), {"t", "true", "f", "false"});
  }

  // {T}, {FALSE#wrong#right}: a choice of "Верно" and "Неверно".
  std::optional<TFault> ReadTrueFalse(std::size_t begin, std::size_t end) {
    const std::size_t hash = Find(tokens_, '#', begin, end);
    if (hash < end && !TextOf(tokens_, hash + 1, end).empty() && !feedbackLine_) feedbackLine_ = tokens_[hash].Line;
    const bool isTrue = platform::AsciiLower(tokens_[begin].Byte) == 't';
    question_.Kind = TGiftKind::kMultipleChoice;
    question_.Answers = {{std::string(TrueAnswerText()), isTrue}, {std::string(FalseAnswerText()), !isTrue}};
    return std::nullopt;
  }

  // {=right ~wrong ~wrong}: one right answer, or none; several right ones
  // (several "=", or weights: a variant is right when its weight is above
  // 0, and weights give partial credit unless "// scoring: all" says).
  std::optional<TFault> ReadMultipleChoice(std::size_t begin, std::size_t end) {
    std::vector<TAnswerPart> parts;
    if (std::optional<TFault> fault = SplitAnswers(begin, end, parts)) return fault;
    std::size_t right = 0;
    bool weighted = false;
    for (const TAnswerPart& part : parts) {
      const std::string_view share = Share(part);
      weighted = weighted || (!IsFull(share) && !IsZero(share));
      if (IsFull(share)) ++right;
    }
    const bool several = weighted || right > 1;
    question_.Kind = several ? TGiftKind::kSeveralRight : TGiftKind::kMultipleChoice;
    if (several)
      question_.Partial =
          scoring_.value_or(weighted ? TScoringWord::kPartial : TScoringWord::kAll) == TScoringWord::kPartial;
    for (const TAnswerPart& part : parts) {
      const auto [own, text] = FormatMark(part.Text);
      std::string plain(Trimmed(Plain(text, own)));
      if (plain.empty()) return Malformed(part.Line, "пустой ответ"_cp);
      question_.Answers.push_back({std::move(plain), several ? IsPositive(Share(part)) : IsFull(Share(part))});
    }
    return std::nullopt;
  }

  // {=answer}: one answer to type; several accepted ones; matching when
  // there are several with "->".
  std::optional<TFault> ReadShortAnswer(std::size_t begin, std::size_t end) {
    std::vector<TAnswerPart> parts;
    if (std::optional<TFault> fault = SplitAnswers(begin, end, parts)) return fault;
    const bool arrows =
        std::any_of(parts.begin(), parts.end(), [](const TAnswerPart& p) { return p.Arrow != std::string::npos; });
    if (parts.size() > 1 && arrows) return ReadMatching(parts);
    for (const TAnswerPart& part : parts) {
      if (part.Text.empty()) return Malformed(part.Line, "пустой ответ"_cp);
      if (!IsFull(Share(part)))
        return Skip(part.Line, TSkipReason::kWeights,
                    "ответ с весом в процентах (\"%50%\"): в заданиях zunta набранный ответ либо верный, либо нет"_cp);
    }
    question_.Kind = parts.size() > 1 || question_.Compare ? TGiftKind::kAcceptedAnswers : TGiftKind::kShortAnswer;
    for (const TAnswerPart& part : parts) question_.Answers.push_back({part.Text, true});
    if (question_.Kind == TGiftKind::kAcceptedAnswers && !question_.Compare) question_.Compare = TGiftCompare{};
    return std::nullopt;
  }

  // {=Canada -> Ottawa =Italy -> Rome}: pairs, partial credit unless
  // "// scoring: all" says.
  std::optional<TFault> ReadMatching(const std::vector<TAnswerPart>& parts) {
    for (const TAnswerPart& part : parts) {
      if (!IsFull(Share(part)))
        return Skip(part.Line, TSkipReason::kWeights,
                    "пара с весом в процентах (\"%50%\"): в заданиях zunta пара либо верная, либо нет"_cp);
      const std::size_t arrow = part.Arrow;
      if (arrow == std::string::npos)
        return Malformed(part.Line, "в вопросе на соответствие каждая пара пишется \"=левое -> правое\""_cp);
      std::string left(Trimmed(std::string_view(part.Text).substr(0, arrow)));
      std::string right(Trimmed(std::string_view(part.Text).substr(arrow + 2)));
      if (left.empty() || right.empty()) return Malformed(part.Line, "пара на соответствие без одной из сторон"_cp);
      question_.Answers.push_back({std::move(left), true, std::move(right)});
    }
    question_.Kind = TGiftKind::kMatchingPairs;
    question_.Partial = scoring_.value_or(TScoringWord::kPartial) == TScoringWord::kPartial;
    return std::nullopt;
  }

  // {#42}, {#3.14:0.01}, {#1..5}, {#=42 =%50%41:1}: an exact number is an
  // answer to type.
  std::optional<TFault> ReadNumber(std::size_t begin, std::size_t end) {
    const std::size_t line = tokens_[begin - 1].Line;  // of the "#"
    TrimTokens(tokens_, begin, end);
    if (begin == end) return Malformed(line, "числовой вопрос без числа (\"{#}\")"_cp);
    std::vector<TAnswerPart> parts;
    if (Is(tokens_[begin], '=') || Is(tokens_[begin], '~')) {
      if (std::optional<TFault> fault = SplitAnswers(begin, end, parts)) return fault;
    } else {
      // One number without a mark: what follows "#" is its text.
      const std::size_t hash = Find(tokens_, '#', begin, end);
      if (hash < end && !TextOf(tokens_, hash + 1, end).empty() && !feedbackLine_) feedbackLine_ = tokens_[hash].Line;
      parts.push_back({'=', line, std::nullopt, TextOf(tokens_, begin, hash), false});
    }
    bool tolerance = false;
    for (const TAnswerPart& part : parts) {
      const std::string_view value = part.Text;
      const std::size_t range = value.find("..");
      const std::size_t colon = value.find(':');
      if (range != std::string_view::npos) {
        if (!IsNumber(value.substr(0, range)) || !IsNumber(value.substr(range + 2)))
          return Malformed(part.Line,
                           "в числовом вопросе не число: ожидается \"{#5}\", \"{#5:0.1}\" или \"{#4..6}\""_cp);
        tolerance = true;
      } else if (colon != std::string_view::npos) {
        if (!IsNumber(value.substr(0, colon)) || !IsNumber(value.substr(colon + 1)))
          return Malformed(part.Line,
                           "в числовом вопросе не число: ожидается \"{#5}\", \"{#5:0.1}\" или \"{#4..6}\""_cp);
        tolerance = tolerance || !IsZero(value.substr(colon + 1));
      } else if (!IsNumber(value)) {
        return Malformed(part.Line, "в числовом вопросе не число: ожидается \"{#5}\", \"{#5:0.1}\" или \"{#4..6}\""_cp);
      }
    }
    if (parts.size() > 1)
      return Skip(parts[1].Line, TSkipReason::kSeveralAnswers,
                  "несколько принимаемых чисел: в задании zunta с числом верное число одно"_cp);
    if (!IsFull(Share(parts.front())))
      return Skip(parts.front().Line, TSkipReason::kWeights,
                  "число с весом в процентах (\"%50%\"): в заданиях zunta ответ либо верный, либо нет"_cp);
    const std::string_view value = parts.front().Text;
    if (tolerance) {
      // A number within a tolerance, or a range.
      question_.Kind = TGiftKind::kNumber;
      if (const std::size_t range = value.find(".."); range != std::string_view::npos) {
        question_.Answers = {{std::string(value.substr(0, range)), true}};
        question_.RangeEnd = std::string(value.substr(range + 2));
      } else {
        const std::size_t colon = value.find(':');
        question_.Answers = {{std::string(value.substr(0, colon)), true}};
        question_.Tolerance = std::string(value.substr(colon + 1));
      }
      return std::nullopt;
    }
    std::string number(value.substr(0, value.find(':')));
    if (number.find_first_not_of("0123456789") != std::string::npos)
      Warn(line, Join("число сверяется как текст: верным будет только ответ \""_cp, number,
                      "\", набранный в точности так"_cp));
    question_.Kind = TGiftKind::kShortAnswer;
    question_.Answers = {{std::move(number), true}};
    return std::nullopt;
  }

  const TTokens& tokens_;
  TGiftQuestion& question_;
  std::optional<TScoringWord> scoring_;
  TFormat format_ = TFormat::kMoodle;
  bool markupWarned_ = false;
  std::optional<std::size_t> feedbackLine_;  // where the first feedback stands
};

struct TLine {
  std::size_t Number = 0;
  std::string_view Text;
};

// More questions than one test can hold are never read.
constexpr std::size_t kMaxQuestions = bank::kMaxItemsPerTest;

class TGiftParser {
 public:
  explicit TGiftParser(std::string_view utf8) : rest_(utf8) {
    if (rest_.starts_with("\xEF\xBB\xBF")) rest_.remove_prefix(3);
    ended_ = rest_.empty();
  }

  TGiftFile Read() {
    for (TLine line; NextLine(line) && !file_.Refusal;) {
      const std::string_view trimmed = Trimmed(line.Text);
      if (trimmed.starts_with("//")) {
        ReadComment(line.Number, trimmed);
      } else if (trimmed.empty()) {
        Finish();
      } else {
        if (block_.empty() && !oversized_) firstLine_ = line.Number;
        // A question far longer than an item can hold is refused before it
        // is taken apart, and its lines are no longer kept, so that a huge
        // file without blank lines costs no more memory than the file itself.
        blockBytes_ += line.Text.size() + 1;
        if (blockBytes_ > kLongestQuestion && !oversized_) {
          oversized_ = true;
          block_.clear();
          block_.shrink_to_fit();
        }
        if (!oversized_) block_.push_back(line);
      }
    }
    if (!file_.Refusal) Finish();
    if (file_.Refusal) {
      file_.Questions.clear();
      file_.Faults.clear();
    } else if (pendingFault_) {
      file_.Warnings.push_back(
          {pendingFault_->Line, std::string("строка баллов в конце файла не относится ни к одному вопросу"_cp)});
    }
    return std::move(file_);
  }

 private:
  // A question's lines together, names and escapes included, are at most
  // this long: far more than the 1024 bytes of text and answers an item
  // holds, in any spelling.
  static constexpr std::size_t kLongestQuestion = std::size_t{64} << 10;

  // The next line of the text, without its line break; false at the end.
  bool NextLine(TLine& line) {
    if (ended_) return false;
    const std::size_t end = rest_.find('\n');
    std::string_view text = rest_.substr(0, end);
    if (text.ends_with('\r')) text.remove_suffix(1);
    line = {lineNumber_++, text};
    if (end == std::string_view::npos) {
      ended_ = true;
    } else {
      rest_.remove_prefix(end + 1);
      ended_ = rest_.empty();
    }
    return true;
  }

  // "// points: N" sets the points of the question being read or the next
  // one; every other comment is ignored. Points that are no number from 1
  // to 99 are a fault of that question.
  void ReadComment(std::size_t line, std::string_view comment) {
    std::string_view rest = Trimmed(comment.substr(2));
    if (platform::StartsIgnoringAsciiCase(rest, "scoring:")) return ReadScoring(line, Trimmed(rest.substr(8)));
    if (platform::StartsIgnoringAsciiCase(rest, "compare:")) return ReadCompare(line, Trimmed(rest.substr(8)));
    if (!platform::StartsIgnoringAsciiCase(rest, "points:")) return;
    rest = Trimmed(rest.substr(7));
    int points = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), points);
    if (error != std::errc() || end != rest.data() + rest.size() || points < 1 || points > 99) {
      pendingFault_ =
          TFault{line, TSkipReason::kMalformed, std::string("баллы задаются числом от 1 до 99: \"// points: N\""_cp)};
      pendingPoints_.reset();
      return;
    }
    pendingPoints_ = points;
    pendingFault_.reset();
  }

  // "// scoring: all" or "partial", for the next question.
  void ReadScoring(std::size_t line, std::string_view word) {
    if (IsOneOf(word, {"all", "partial"})) {
      pendingScoring_ = IsOneOf(word, {"all"}) ? TScoringWord::kAll : TScoringWord::kPartial;
      return;
    }
    file_.Warnings.push_back(
        {line, std::string("строка \"// scoring:\" понимает только all или partial; она не учтена"_cp)});
  }

  // "// compare: case blanks yo", any of the words, for the next question.
  void ReadCompare(std::size_t line, std::string_view words) {
    TGiftCompare compare;
    while (!words.empty()) {
      const std::size_t blank = std::min(words.find(' '), words.size());
      const std::string_view word = words.substr(0, blank);
      if (IsOneOf(word, {"case"})) {
        compare.CaseMatters = true;
      } else if (IsOneOf(word, {"blanks"})) {
        compare.BlanksMatter = true;
      } else if (IsOneOf(word, {"yo"})) {
        compare.YoAsE = true;
      } else {
        file_.Warnings.push_back(
            {line, std::string("строка \"// compare:\" понимает только case, blanks и yo; она не учтена"_cp)});
        return;
      }
      words = Trimmed(words.substr(blank));
    }
    pendingCompare_ = compare;
  }

  // Reads the question gathered in the block and empties it.
  void Finish() {
    std::vector<TLine> lines;
    lines.swap(block_);
    const bool oversized = std::exchange(oversized_, false);
    blockBytes_ = 0;
    // A category line names a place in another system's question bank.
    if (!lines.empty() && Trimmed(lines.front().Text).starts_with("$CATEGORY:")) lines.erase(lines.begin());
    if (lines.empty() && !oversized) return;
    const std::size_t firstLine = oversized ? firstLine_ : lines.front().Number;
    if (file_.QuestionCount == kMaxQuestions) {
      file_.Refusal =
          TGiftFault{firstLine, 0, "", TSkipReason::kMalformed,
                     std::string("в файле больше 65536 вопросов: в одном тесте столько заданий не бывает"_cp)};
      return;
    }
    TGiftQuestion question;
    question.Number = ++file_.QuestionCount;
    question.Line = firstLine;
    question.Points = std::exchange(pendingPoints_, std::nullopt);
    question.Compare = std::exchange(pendingCompare_, std::nullopt);
    const std::optional<TScoringWord> scoring = std::exchange(pendingScoring_, std::nullopt);
    std::optional<TFault> fault = std::exchange(pendingFault_, std::nullopt);
    if (oversized) {
      fault = TFault{firstLine, TSkipReason::kItemLimits,
                     std::string("вопрос длиннее 64 КиБ: в задание столько не поместится (нет ли пропущенной пустой "
                                 "строки между вопросами?)"_cp)};
    }
    if (!fault) {
      const TTokens tokens = Tokens(lines);
      fault = TQuestionReader(tokens, question, scoring).Read();
    }
    if (fault) {
      file_.Faults.push_back({fault->Line, question.Number, question.Name, fault->Reason, std::move(fault->Message)});
      return;
    }
    file_.Questions.push_back(std::move(question));
  }

  static TTokens Tokens(const std::vector<TLine>& lines) {
    TTokens tokens;
    std::size_t size = lines.size();  // a line break before every line but the first, and one to spare
    for (const TLine& line : lines) size += line.Text.size();
    tokens.reserve(size);
    for (std::size_t l = 0; l < lines.size(); ++l) {
      if (l > 0) tokens.push_back({'\n', false, lines[l].Number});
      const std::string_view text = lines[l].Text;
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
          const char next = text[i + 1];
          if (kEscapable.find(next) != std::string_view::npos) {
            tokens.push_back({next, true, lines[l].Number});
            ++i;
            continue;
          }
          if (next == 'n') {
            tokens.push_back({'\n', true, lines[l].Number});
            ++i;
            continue;
          }
        }
        tokens.push_back({text[i], false, lines[l].Number});
      }
    }
    return tokens;
  }

  std::string_view rest_;
  std::size_t lineNumber_ = 1;
  bool ended_ = false;
  TGiftFile file_;
  std::vector<TLine> block_;
  std::size_t blockBytes_ = 0;
  std::size_t firstLine_ = 0;  // of the block being gathered
  bool oversized_ = false;     // the block is past kLongestQuestion; its lines are not kept
  std::optional<int> pendingPoints_;
  std::optional<TFault> pendingFault_;  // of a points line, for the next question
  std::optional<TScoringWord> pendingScoring_;
  std::optional<TGiftCompare> pendingCompare_;
};

}  // namespace

std::string_view TrueAnswerText() { return "Верно"; }
std::string_view FalseAnswerText() { return "Неверно"; }
std::string_view MissingWordBlank() { return "_____"; }

TGiftFile ReadGift(std::string_view utf8) { return TGiftParser(utf8).Read(); }

bool BeginsWithWeight(std::string_view answerText) {
  const std::string_view text = Trimmed(answerText);
  if (!text.starts_with('%')) return false;
  const std::size_t close = text.find('%', 1);
  return close != std::string_view::npos && IsNumber(text.substr(1, close - 1));
}

}  // namespace datatool
