/*
 * Turns one session record of the log into the facts that the results table and the item analysis
 * read. The class name comes first, given by the caller or worked out from the end of the start
 * text; one shared helper then cuts out the pupil, puts the answers in order and settles the
 * status. The answers keep views into the record, so the record must stay alive and unchanged
 * while the facts are in use. Stamps and statuses are put into words here too.
 */
#include "datatool/session_facts.h"

#include <utility>

#include "data/session/log_kinds.h"
#include "data/session/mark.h"
#include "data/session/session_log.h"
#include "platform/cp866.h"

namespace datatool {
namespace {

// `className` must not be a view into `facts`, which is emptied before the name is copied into it.
void FillWithClass(const session::TSessionRecord& record, std::string_view className, std::size_t tagSize,
                   TSessionFacts& facts) {
  // Everything afresh but the answers' buffer, which serves the next session.
  std::vector<TGivenAnswer> answers = std::move(facts.Answers);
  facts = TSessionFacts{};
  facts.Answers = std::move(answers);
  // With a start text of 20 bytes and a tag of 5, the pupil is the 14 bytes from offset 1.
  const std::string_view header = record.Header;
  facts.ClassName = className;
  // The start text: lmStart, the pupil, the class's tag.
  facts.Pupil = header.size() >= 1 + tagSize ? header.substr(1, header.size() - 1 - tagSize) : header.substr(1);
  facts.Test = record.Test;
  facts.Start = record.Start;

  // The texts come newest first: the end record's, then the answers back to
  // the first one, which are put in place from the last.
  const std::string_view endText = record.Answers.empty() ? std::string_view() : record.Answers.front();
  // The first text is the end's, so there is one answer fewer than texts. From {end, c, b, a}, c
  // goes to place 2 as item 3, b to place 1 and a to place 0 as item 1.
  facts.Answers.resize(record.Answers.empty() ? 0 : record.Answers.size() - 1);
  std::size_t place = facts.Answers.size();
  for (auto text = record.Answers.begin(); place > 0 && text != record.Answers.end();) {
    // Stepping before reading is what skips the end text.
    const std::string_view answerText = *++text;
    TGivenAnswer& answer = facts.Answers[--place];
    answer = TGivenAnswer{};  // nothing of the session this one served before
    answer.Right = !answerText.empty() && answerText.front() == session::lmRight;
    // A text that begins with neither code is kept whole and counts as wrong; a wrong one loses
    // its leading code.
    answer.Text = answer.Right                                                    ? std::string_view()
                  : !answerText.empty() && answerText.front() == session::lmWrong ? answerText.substr(1)
                                                                                  : answerText;
    (answer.Right ? facts.RightCount : facts.WrongCount) += 1;
    answer.Item = static_cast<std::uint32_t>(place + 1);
  }

  // Damage is tested first, so a session cut in the log gets neither an end nor a mark, whatever
  // its texts say. The time limit is not known here: such a session comes out as finished until
  // the side data are added.
  if (record.Damaged) {
    facts.Status = TSessionStatus::kDamaged;
  } else if (record.Interrupted || endText.empty()) {
    facts.Status = TSessionStatus::kUnfinished;
  } else if (endText.front() == session::lmAbort) {
    facts.Status = TSessionStatus::kAbandoned;
    facts.End = record.End;
  } else {
    facts.End = record.End;
    const char digit = endText.size() > 1 ? endText[1] : session::kNoMarkDigit;
    if (digit >= '1' && digit <= '5') {
      facts.Mark = digit - '0';
      facts.Status = TSessionStatus::kFinished;
    } else {
      facts.Status = TSessionStatus::kNoMark;
    }
  }
}

}  // namespace

TSessionFacts FactsOfClassSession(const session::TSessionRecord& record, std::string_view className) {
  TSessionFacts facts;
  FillWithClass(record, className, session::ClassTag(className).size(), facts);
  return facts;
}

TSessionFacts FactsOfSession(const session::TSessionRecord& record, const people::TClassCollection& classes) {
  TSessionFacts facts;
  FillFactsOfSession(record, classes, facts);
  return facts;
}

void FillFactsOfSession(const session::TSessionRecord& record, const people::TClassCollection& classes,
                        TSessionFacts& facts) {
  const std::string_view header = record.Header;
  const people::TClassItem* best = nullptr;
  // A shorter name's tag may also end the start text, and taking it would leave part of the class
  // in the pupil's name. Of equally long names the first one stays.
  for (const people::TClassItem& item : classes)
    if (header.ends_with(session::ClassTag(item.Name)) && (!best || item.Name.size() > best->Name.size())) best = &item;
  if (best) return FillWithClass(record, best->Name, session::ClassTag(best->Name).size(), facts);
  // In a 12-byte start text with " (" at offset 7, the class is the 2 bytes from offset 9 (12 - 7
  // - 3).
  const std::size_t open = header.rfind(" (");
  if (open != std::string_view::npos && open > 0 && header.ends_with(')')) {
    const std::string_view className = header.substr(open + 2, header.size() - open - 3);
    return FillWithClass(record, className, session::ClassTag(className).size(), facts);
  }
  // With no class to be found, all that follows the first character is the pupil.
  FillWithClass(record, "", 0, facts);
}

TStampChars StampChars(const session::TLogStamp& stamp) {
  TStampChars text;
  // Each field with at least `width` digits, zeros in front.
  const auto put = [&text](unsigned value, std::size_t width, char after) {
    // Digits are produced lowest first and copied out backwards: 7 at width 2 is held as '7', '0'
    // and written as 07. A value wider than `width` is not cut.
    char digits[8];
    std::size_t count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value > 0);
    while (count < width) digits[count++] = '0';
    while (count > 0) text.Chars[text.Size++] = digits[--count];
    if (after != '\0') text.Chars[text.Size++] = after;
  };
  put(stamp.Year, 4, '-');
  put(stamp.Month, 2, '-');
  put(stamp.Day, 2, ' ');
  put(stamp.Hour, 2, ':');
  put(stamp.Minute, 2, ':');
  put(stamp.Second, 2, '\0');
  return text;
}

std::string StampText(const session::TLogStamp& stamp) { return std::string(StampChars(stamp).View()); }

std::string_view StatusText(TSessionStatus status) {
  switch (status) {
    case TSessionStatus::kFinished: return "завершён"_cp;
    case TSessionStatus::kNoMark: return "завершён без отметки"_cp;
    case TSessionStatus::kAbandoned: return "прерван учеником"_cp;
    case TSessionStatus::kUnfinished: return "не завершён"_cp;
    case TSessionStatus::kDamaged: return "повреждён"_cp;
    case TSessionStatus::kTimeUp: return "время вышло"_cp;
  }
  return {};
}

}  // namespace datatool
