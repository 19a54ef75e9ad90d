#include "datatool/session_facts.h"

#include <cstdio>
#include <iterator>

#include "data/session/log_kinds.h"
#include "data/session/mark.h"
#include "data/session/session_log.h"
#include "platform/cp866.h"

namespace datatool {
namespace {

TSessionFacts FactsWithClass(const session::TSessionRecord& record, std::string_view className, std::size_t tagSize) {
  TSessionFacts facts;
  const std::string_view header = record.Header;
  facts.ClassName = className;
  // The start text: lmStart, the pupil, the class's tag.
  facts.Pupil = header.size() >= 1 + tagSize ? header.substr(1, header.size() - 1 - tagSize) : header.substr(1);
  facts.Test = record.Test;
  facts.Start = record.Start;

  // The texts come newest first: the end record's, then the answers back to
  // the first one.
  std::vector<std::string_view> texts(record.Answers.begin(), record.Answers.end());
  const std::string_view endText = texts.empty() ? std::string_view() : texts.front();
  for (auto text = texts.rbegin(); text != texts.rend() && std::next(text) != texts.rend(); ++text) {
    TGivenAnswer answer;
    answer.Right = !text->empty() && text->front() == session::lmRight;
    if (!answer.Right) answer.Text = !text->empty() && text->front() == session::lmWrong ? text->substr(1) : *text;
    (answer.Right ? facts.RightCount : facts.WrongCount) += 1;
    answer.Item = static_cast<std::uint32_t>(facts.Answers.size() + 1);
    facts.Answers.push_back(std::move(answer));
  }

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
  return facts;
}

}  // namespace

TSessionFacts FactsOfClassSession(const session::TSessionRecord& record, std::string_view className) {
  return FactsWithClass(record, className, session::ClassTag(className).size());
}

TSessionFacts FactsOfSession(const session::TSessionRecord& record, const people::TClassCollection& classes) {
  const std::string_view header = record.Header;
  const people::TClassItem* best = nullptr;
  for (const people::TClassItem& item : classes)
    if (header.ends_with(session::ClassTag(item.Name)) && (!best || item.Name.size() > best->Name.size())) best = &item;
  if (best) return FactsOfClassSession(record, best->Name);
  const std::size_t open = header.rfind(" (");
  if (open != std::string_view::npos && open > 0 && header.ends_with(')')) {
    const std::string_view className = header.substr(open + 2, header.size() - open - 3);
    return FactsOfClassSession(record, className);
  }
  return FactsWithClass(record, "", 0);
}

std::string StampText(const session::TLogStamp& stamp) {
  char text[64];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", unsigned{stamp.Year}, unsigned{stamp.Month},
                unsigned{stamp.Day}, unsigned{stamp.Hour}, unsigned{stamp.Minute}, unsigned{stamp.Second});
  return text;
}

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
