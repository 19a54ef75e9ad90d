#include "datatool/gift_reader.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

#include "data/bank/bank_files.h"
#include "platform/ascii_case.h"
#include "platform/cp866.h"

namespace datatool {
namespace {

// One character of a question after the escapes are taken: `escaped` marks
// one that a backslash made ordinary (and "\n"), which never has a meaning
// in the format.
struct TToken {
  char Byte;
  bool Escaped;
  std::size_t Line;
};
using TTokens = std::vector<TToken>;

constexpr std::string_view kEscapable = "~=#{}:\\";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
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

std::string TextOf(const TTokens& tokens, std::size_t begin, std::size_t end) {
  TrimTokens(tokens, begin, end);
  std::string text;
  for (std::size_t i = begin; i < end; ++i) text.push_back(tokens[i].Byte);
  return text;
}

std::size_t Find(const TTokens& tokens, char c, std::size_t from, std::size_t end) {
  for (std::size_t i = from; i < end; ++i)
    if (Is(tokens[i], c)) return i;
  return end;
}

// "%50%", "%-25%", "%33.3%" at the start of an answer: a weight in percent.
bool IsWeight(const TTokens& tokens, std::size_t begin, std::size_t end) {
  if (begin >= end || !Is(tokens[begin], '%')) return false;
  const std::size_t close = Find(tokens, '%', begin + 1, end);
  if (close == end || close == begin + 1) return false;
  for (std::size_t i = begin + 1; i < close; ++i) {
    const char c = tokens[i].Byte;
    if (!((c >= '0' && c <= '9') || c == '.' || (c == '-' && i == begin + 1))) return false;
  }
  return true;
}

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
    std::vector<TLine> block;
    std::size_t blockBytes = 0;
    for (TLine line; NextLine(line);) {
      const std::string_view trimmed = Trimmed(line.Text);
      if (trimmed.starts_with("//")) {
        if (!ReadComment(line.Number, trimmed)) return Failed();
      } else if (trimmed.empty()) {
        if (!Finish(block)) return Failed();
        blockBytes = 0;
      } else {
        // A question far longer than an item can hold is refused before it
        // is taken apart, so that a huge file without blank lines costs no
        // more memory than the file itself.
        blockBytes += line.Text.size() + 1;
        if (blockBytes > kLongestQuestion) {
          Fail(block.empty() ? line.Number : block.front().Number,
               "вопрос длиннее 64 КиБ: в задание столько не поместится (нет ли пропущенной пустой строки между "
               "вопросами?)"_cp);
          return Failed();
        }
        block.push_back(line);
      }
    }
    if (!Finish(block)) return Failed();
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

  TGiftFile Failed() {
    file_.Questions.clear();
    return std::move(file_);
  }

  bool Fail(std::size_t line, std::string_view message) {
    file_.Error = TGiftError{line, questionNumber_, std::string(message)};
    return false;
  }

  // "// points: N" sets the points of the question being read or the next
  // one; every other comment is ignored.
  bool ReadComment(std::size_t line, std::string_view comment) {
    std::string_view rest = Trimmed(comment.substr(2));
    if (!platform::StartsIgnoringAsciiCase(rest, "points:")) return true;
    rest = Trimmed(rest.substr(7));
    int points = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), points);
    if (error != std::errc() || end != rest.data() + rest.size() || points < 1 || points > 99)
      return Fail(line, "баллы задаются числом от 1 до 99: \"// points: N\""_cp);
    pendingPoints_ = points;
    return true;
  }

  // Reads the question gathered in `block` and empties it.
  bool Finish(std::vector<TLine>& block) {
    if (block.empty()) return true;
    std::vector<TLine> lines;
    lines.swap(block);
    // A category line names a place in another system's question bank.
    if (Trimmed(lines.front().Text).starts_with("$CATEGORY:")) lines.erase(lines.begin());
    if (lines.empty()) return true;
    if (questionNumber_ == kMaxQuestions)
      return Fail(lines.front().Number, "в файле больше 65536 вопросов: в одном тесте столько заданий не бывает"_cp);
    ++questionNumber_;
    return ReadQuestion(lines);
  }

  static TTokens Tokens(const std::vector<TLine>& lines) {
    TTokens tokens;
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

  bool ReadQuestion(const std::vector<TLine>& lines) {
    const TTokens tokens = Tokens(lines);
    TGiftQuestion question;
    question.Line = lines.front().Number;
    question.Number = questionNumber_;
    std::size_t at = 0;
    const std::size_t end = tokens.size();
    while (at < end && IsBlank(tokens[at])) ++at;

    // ::name::
    if (at + 1 < end && Is(tokens[at], ':') && Is(tokens[at + 1], ':')) {
      std::size_t close = at + 2;
      while (close + 1 < end && !(Is(tokens[close], ':') && Is(tokens[close + 1], ':'))) ++close;
      if (close + 1 >= end) return Fail(tokens[at].Line, "название вопроса не закрыто знаками \"::\""_cp);
      at = close + 2;
      while (at < end && IsBlank(tokens[at])) ++at;
    }
    // [format]
    if (at < end && Is(tokens[at], '[')) {
      const std::size_t close = Find(tokens, ']', at, end);
      const std::string format = TextOf(tokens, at + 1, close);
      if (close < end && IsOneOf(format, {"moodle", "plain"})) {
        at = close + 1;
      } else if (close < end && IsOneOf(format, {"html", "markdown"})) {
        return Fail(tokens[at].Line, "текст в формате HTML или Markdown не поддерживается, только простой текст"_cp);
      }
    }

    const std::size_t open = Find(tokens, '{', at, end);
    const std::size_t strayClose = Find(tokens, '}', at, open);
    if (strayClose < open) return Fail(tokens[strayClose].Line, "закрывающая скобка \"}\" без открывающей"_cp);
    question.Text = TextOf(tokens, at, open);
    question.Points = pendingPoints_;
    pendingPoints_.reset();
    if (open == end) {
      if (question.Text.empty()) return Fail(question.Line, "вопрос без текста"_cp);
      question.Kind = TGiftKind::kDescription;
      file_.Questions.push_back(std::move(question));
      return true;
    }
    const std::size_t close = Find(tokens, '}', open + 1, end);
    const std::size_t inner = Find(tokens, '{', open + 1, close);
    if (inner < close)
      return Fail(tokens[inner].Line, "фигурная скобка \"{\" внутри ответов: закройте ответы \"}\""_cp);
    if (close == end) return Fail(tokens[open].Line, "фигурная скобка \"{\" не закрыта"_cp);
    for (std::size_t i = close + 1; i < end; ++i)
      if (!IsBlank(tokens[i]))
        return Fail(
            tokens[i].Line,
            "текст после ответов (вопрос с пропущенным словом) не поддерживается: ответы ставятся в конце вопроса"_cp);
    if (!ReadAnswers(tokens, open + 1, close, question)) return false;
    file_.Questions.push_back(std::move(question));
    return true;
  }

  bool ReadAnswers(const TTokens& tokens, std::size_t begin, std::size_t end, TGiftQuestion& question) {
    const std::size_t line = tokens[begin - 1].Line;
    TrimTokens(tokens, begin, end);
    if (begin == end) return Fail(line, "вопрос-эссе (пустые скобки \"{}\") не поддерживается"_cp);
    if (Is(tokens[begin], '#')) return Fail(tokens[begin].Line, "числовые вопросы (\"{#\") не поддерживаются"_cp);

    const std::string whole = TextOf(tokens, begin, end);
    if (IsOneOf(whole, {"t", "true", "f", "false"})) {
      const bool isTrue = platform::AsciiLower(whole[0]) == 't';
      question.Kind = TGiftKind::kMultipleChoice;
      question.Answers = {{std::string(TrueAnswerText()), isTrue}, {std::string(FalseAnswerText()), !isTrue}};
      return true;
    }
    if (Is(tokens[begin], 't') || Is(tokens[begin], 'T') || Is(tokens[begin], 'f') || Is(tokens[begin], 'F')) {
      const std::size_t hash = Find(tokens, '#', begin, end);
      if (hash < end && IsOneOf(TextOf(tokens, begin, hash), {"t", "true", "f", "false"}))
        return Fail(tokens[hash].Line, "отзывы к ответам (\"#\") не поддерживаются"_cp);
    }
    if (!Is(tokens[begin], '=') && !Is(tokens[begin], '~'))
      return Fail(tokens[begin].Line, "каждый ответ начинается с \"=\" (верный) или \"~\" (неверный)"_cp);

    int rightCount = 0;
    std::size_t secondRightLine = 0;
    bool anyWrong = false;
    std::size_t at = begin;
    while (at < end) {
      const bool right = Is(tokens[at], '=');
      std::size_t next = at + 1;
      while (next < end && !Is(tokens[next], '=') && !Is(tokens[next], '~')) ++next;
      std::size_t textBegin = at + 1;
      while (textBegin < next && IsBlank(tokens[textBegin])) ++textBegin;
      if (IsWeight(tokens, textBegin, next))
        return Fail(tokens[textBegin].Line, "веса ответов в процентах (\"%50%\") не поддерживаются"_cp);
      const std::size_t hash = Find(tokens, '#', textBegin, next);
      if (hash < next) return Fail(tokens[hash].Line, "отзывы к ответам (\"#\") не поддерживаются"_cp);
      std::string text = TextOf(tokens, textBegin, next);
      if (text.empty()) return Fail(tokens[at].Line, "пустой ответ"_cp);
      if (right && rightCount == 1) secondRightLine = tokens[at].Line;
      rightCount += right ? 1 : 0;
      anyWrong = anyWrong || !right;
      question.Answers.push_back({std::move(text), right});
      at = next;
    }
    // Only right answers, one of them with an arrow: a matching question.
    if (!anyWrong)
      for (const TGiftAnswer& answer : question.Answers)
        if (answer.Text.find("->") != std::string::npos)
          return Fail(line, "вопросы на соответствие (\"->\") не поддерживаются"_cp);
    if (rightCount > 1)
      return Fail(secondRightLine, "несколько верных ответов не поддерживаются: верный ответ один"_cp);
    question.Kind = anyWrong ? TGiftKind::kMultipleChoice : TGiftKind::kShortAnswer;
    return true;
  }

  std::string_view rest_;
  std::size_t lineNumber_ = 1;
  bool ended_ = false;
  TGiftFile file_;
  std::optional<int> pendingPoints_;
  std::size_t questionNumber_ = 0;
};

}  // namespace

std::string_view TrueAnswerText() { return "Верно"; }
std::string_view FalseAnswerText() { return "Неверно"; }

TGiftFile ReadGift(std::string_view utf8) { return TGiftParser(utf8).Read(); }

}  // namespace datatool
