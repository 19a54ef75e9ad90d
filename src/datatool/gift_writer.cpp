#include "datatool/gift_writer.h"

#include <algorithm>
#include <cstdio>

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

// A weight as GIFT writes one: at most five places after the point.
std::string Weight(double percent) {
  char text[32];
  std::snprintf(text, sizeof text, "%.5f", percent);
  std::string written = text;
  written.erase(written.find_last_not_of('0') + 1);
  if (written.ends_with('.')) written.pop_back();
  return written;
}

// Several right variants: "=" for the right ones and "~" for the others
// when all or nothing counts; with partial credit weights, each right one
// 100/R percent, each wrong one -100/W (R right, W wrong variants), as
// other quiz systems count such a question. Without a wrong variant the
// weights are written in either case ("=" alone would read as accepted
// answers), and the comment before the question tells all or nothing.
void AppendSeveralRight(std::string& out, const TGiftQuestion& question) {
  const auto rights = static_cast<std::size_t>(std::count_if(question.Answers.begin(), question.Answers.end(),
                                                             [](const TGiftAnswer& answer) { return answer.Right; }));
  const std::size_t wrongs = question.Answers.size() - rights;
  const bool weights = question.Partial || wrongs == 0;
  out.append(" {\n");
  for (const TGiftAnswer& answer : question.Answers) {
    std::string mark;
    if (!weights) mark = answer.Right ? "=" : "~";
    if (weights && answer.Right) mark = "~%" + Weight(100.0 / static_cast<double>(rights)) + "%";
    if (weights && !answer.Right) mark = "~%-" + Weight(100.0 / static_cast<double>(wrongs)) + "%";
    std::string written = AnswerText(answer.Text, answer.Right, weights);
    if (written.starts_with("[")) written.insert(0, "[plain]");
    out.append("\t").append(mark).append(written).append("\n");
  }
  out.append("}");
}

// The comments before a question of what GIFT has no syntax for.
void AppendComments(std::string& out, const TGiftQuestion& question) {
  const bool severalWithoutWrong =
      question.Kind == TGiftKind::kSeveralRight && std::all_of(question.Answers.begin(), question.Answers.end(),
                                                               [](const TGiftAnswer& answer) { return answer.Right; });
  if (question.Kind == TGiftKind::kMatchingPairs && !question.Partial) out.append("// scoring: all\n");
  if (question.Kind == TGiftKind::kSeveralRight && severalWithoutWrong && !question.Partial)
    out.append("// scoring: all\n");
  if (question.Kind == TGiftKind::kAcceptedAnswers && question.Compare && *question.Compare != TGiftCompare{}) {
    std::string words;
    if (question.Compare->CaseMatters) words.append(" case");
    if (question.Compare->BlanksMatter) words.append(" blanks");
    if (question.Compare->YoAsE) words.append(" yo");
    out.append("// compare:").append(words).append("\n");
  }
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
    AppendComments(out, question);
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
      case TGiftKind::kSeveralRight: AppendSeveralRight(out, question); break;
      case TGiftKind::kAcceptedAnswers:
        // One answer compared as a short answer is written as one.
        out.append(" {");
        for (const TGiftAnswer& answer : question.Answers)
          out.append(&answer == &question.Answers.front() ? "=" : " =").append(AnswerText(answer.Text, true, false));
        out.append("}");
        break;
      case TGiftKind::kNumber: {
        // A tolerance of zero is the range of one number: "{#3:0}" would
        // read as an answer to type.
        const std::string& value = question.Answers.front().Text;
        out.append(" {#").append(value);
        if (!question.RangeEnd.empty())
          out.append("..").append(question.RangeEnd);
        else if (question.Tolerance.empty() || question.Tolerance.find_first_not_of("0.") == std::string::npos)
          out.append("..").append(value);
        else
          out.append(":").append(question.Tolerance);
        out.append("}");
        break;
      }
      case TGiftKind::kMatchingPairs:
        out.append(" {\n");
        for (const TGiftAnswer& answer : question.Answers)
          out.append("\t=")
              .append(AnswerText(answer.Text, true, false))
              .append(" -> ")
              .append(EscapeGift(Trimmed(answer.Match)))
              .append("\n");
        out.append("}");
        break;
    }
    out.append("\n\n");
  }
  return out;
}

}  // namespace datatool
