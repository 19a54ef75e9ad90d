/*
 * Turns an import's result into text. ImportSummary goes through kReasons and counts the problems
 * that carry each reason, so its lines follow that fixed order and not the order of the questions;
 * SkipReasonLabel gives the words. Nothing is kept between calls.
 */
#include "datatool/import_summary.h"

#include <array>

#include "datatool/join.h"
#include "platform/cp866.h"

namespace datatool {
namespace {

// Every reason, in the order the summary lists them.
constexpr std::array kReasons = {TSkipReason::kSeveralAnswers, TSkipReason::kWeights,    TSkipReason::kEssay,
                                 TSkipReason::kMalformed,      TSkipReason::kItemLimits, TSkipReason::kCharacters,
                                 TSkipReason::kPicture};

}  // namespace

// A new reason needs both a case here and a place in kReasons: without the place its questions
// still count in the total but get no line of their own, without the case its label is empty.
std::string_view SkipReasonLabel(TSkipReason reason) {
  switch (reason) {
    case TSkipReason::kSeveralAnswers: return "несколько принимаемых чисел"_cp;
    case TSkipReason::kWeights: return "набираемые ответы с весами в процентах"_cp;
    case TSkipReason::kEssay: return "эссе"_cp;
    case TSkipReason::kMalformed: return "ошибки записи GIFT"_cp;
    case TSkipReason::kItemLimits: return "не умещаются в задание"_cp;
    case TSkipReason::kCharacters: return "недопустимые символы"_cp;
    case TSkipReason::kPicture: return "рисунки, которых нет или которые не годятся"_cp;
  }
  return {};
}

std::vector<std::string> ImportSummary(const TImportResult& result, std::uint8_t test, TImportMode mode) {
  const bool skipping = mode == TImportMode::kSkipUnsupported;
  std::vector<std::string> lines;
  if (!result.Problems.empty()) {
    lines.emplace_back(skipping ? "Пропущено по причинам:"_cp : "Нельзя импортировать по причинам:"_cp);
    for (const TSkipReason reason : kReasons) {
      std::size_t count = 0;
      for (const TImportProblem& problem : result.Problems) count += problem.Reason == reason ? 1 : 0;
      if (count > 0) lines.push_back(Join("  ", SkipReasonLabel(reason), ": ", count));
    }
  }
  // Added even when nothing went wrong. Without problems the wording is that of skipping in either
  // mode, so a strict import of 20 questions ends with 20 out of 20 and 0 skipped.
  lines.push_back(Join("В контрольную "_cp, static_cast<int>(test), " импортировано вопросов: "_cp, result.Imported,
                       " из "_cp, result.Questions,
                       skipping || result.Problems.empty() ? ", пропущено: "_cp : ", нельзя импортировать: "_cp,
                       result.Problems.size(), ", предупреждений: "_cp, result.Warnings.size(), "."));
  return lines;
}

}  // namespace datatool
