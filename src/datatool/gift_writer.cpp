#include "datatool/gift_writer.h"

#include <algorithm>

#include "datatool/markup_text.h"

namespace datatool {
namespace {

// The blanks a reader drops around a text; line breaks are written as "\n"
// and so kept.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The text of a question with pictures: HTML, the pictures first, so that
// other quiz systems show them above the text.
std::string HtmlQuestionText(const TGiftQuestion& question) {
  std::string html = "[html]";
  for (const std::string& name : question.Pictures)
    html.append("<img src=\"").append(PlainTextToHtml(name)).append("\" alt=\"\">");
  return EscapeGift(html + PlainTextToHtml(Trimmed(question.Text)));
}

// A question's text. One that would begin like a name, a format mark or a
// comment is given an explicit plain-text mark, so it reads back as text.
std::string QuestionText(const TGiftQuestion& question) {
  if (!question.Pictures.empty()) return HtmlQuestionText(question);
  std::string escaped = EscapeGift(Trimmed(question.Text));
  if (escaped.starts_with("[") || escaped.starts_with("//") || escaped.starts_with("$CATEGORY"))
    escaped.insert(0, "[plain]");
  return escaped;
}

// One answer after its mark (which may hold a weight already): a weight
// before a text that begins like one.
std::string AnswerText(std::string_view text, bool right, bool weighted) {
  std::string written = EscapeGift(Trimmed(text));
  if (!weighted && BeginsWithWeight(written)) written.insert(0, right ? "%100%" : "%0%");
  return written;
}

// One answer of a multiple choice, its mark included: a text that begins
// like a format mark is marked plain, as a question's text. Only right
// answers with "=" alone would read as a short answer, so the right one of
// a choice without a wrong one is written "~%100%". The answers of an HTML
// question are all marked plain, or they would be read as HTML.
std::string ChoiceAnswer(const TGiftAnswer& answer, bool anyWrong, bool html) {
  const std::string_view mark = !answer.Right ? "~" : anyWrong ? "=" : "~%100%";
  std::string written = EscapeGift(Trimmed(answer.Text));
  // A format mark stands after the weight.
  const std::string_view weight = mark.size() == 1 && BeginsWithWeight(written) ? answer.Right ? "%100%" : "%0%" : "";
  if (html || written.starts_with("[")) written.insert(0, "[plain]");
  return std::string(mark) + std::string(weight) + written;
}

}  // namespace

std::string EscapeGift(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      out.append("\\n");
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      continue;
    }
    if (std::string_view("~=#{}:\\").find(c) != std::string_view::npos) out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

std::string WriteGift(const std::vector<TGiftQuestion>& questions, std::string_view title) {
  std::string out = "// ";
  out.append(title).append("\n\n");
  for (const TGiftQuestion& question : questions) {
    if (question.Kind != TGiftKind::kDescription && question.Points)
      out.append("// points: ").append(std::to_string(*question.Points)).append("\n");
    out.append(QuestionText(question));
    switch (question.Kind) {
      case TGiftKind::kDescription: break;
      case TGiftKind::kShortAnswer:
        out.append(" {=").append(AnswerText(question.Answers.front().Text, true, false)).append("}");
        break;
      case TGiftKind::kMultipleChoice: {
        const bool anyWrong = std::any_of(question.Answers.begin(), question.Answers.end(),
                                          [](const TGiftAnswer& answer) { return !answer.Right; });
        out.append(" {\n");
        for (const TGiftAnswer& answer : question.Answers)
          out.append("\t").append(ChoiceAnswer(answer, anyWrong, !question.Pictures.empty())).append("\n");
        out.append("}");
        break;
      }
    }
    out.append("\n\n");
  }
  return out;
}

}  // namespace datatool
