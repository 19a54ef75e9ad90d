#include "stats/whole_answer_dialog.h"

#include "platform/cp866.h"
#include "text/formatter.h"
#include "toolkit/button.h"
#include "toolkit/input_box.h"
#include "toolkit/static_text.h"

namespace {

constexpr int kWidth = 560, kHeight = 380;
constexpr TRect kTextFrame{10, 8, 540, 300};
constexpr int kButtonWidth = 100, kButtonHeight = 24;
constexpr int kPageRows = 15;
// Room for the longest texts: an item text, a choice line and an answer.
constexpr std::size_t kViewerBytes = 4096;

}  // namespace

TWholeAnswerDialog::TWholeAnswerDialog(const stats::TAnswerDetail& answer)
    : TDialog(kWidth, kHeight, FormatStr("Вопрос %d"_cp, {static_cast<int>(answer.Number)})) {
  Insert(std::make_unique<TSunkenFrame>(kTextFrame));
  viewer_ = &Insert(std::make_unique<TMemoViewer>(kTextFrame.Grown(-3, -3), kViewerBytes));
  viewer_->SetText(TextOf(answer));
  const int x = (ClientWidth() - kButtonWidth) / 2, y = kTextFrame.B.Y + 14;
  Insert(std::make_unique<TButton>(TRect{x, y, x + kButtonWidth, y + kButtonHeight}, "OK", cmOK, true)).Focus();
}

std::string TWholeAnswerDialog::TextOf(const stats::TAnswerDetail& answer) {
  const std::string lineEnd = "\r\n";
  std::string text = std::string("Задание:"_cp) + lineEnd;
  text += answer.ItemText.empty() ? std::string("(задания больше нет в контрольной)"_cp) : answer.ItemText;
  text += lineEnd + lineEnd + std::string("Правильный ответ: "_cp);
  text += answer.RightAnswer.empty() ? std::string("(не указан)"_cp) : answer.RightAnswer;
  text += lineEnd + std::string("Ответ ученика: "_cp);
  text += answer.Right ? std::string("правильный"_cp) : answer.Entered;
  if (answer.Points)
    text += lineEnd + FormatStr("Баллы: %d из %d"_cp,
                                {static_cast<int>(answer.Points->Earned), static_cast<int>(answer.Points->Possible)});
  return text;
}

void TWholeAnswerDialog::HandleEvent(TEvent& event) {
  const int rows = event.IsKey(kbUp)     ? -1
                   : event.IsKey(kbDown) ? 1
                   : event.IsKey(kbPgUp) ? -kPageRows
                   : event.IsKey(kbPgDn) ? kPageRows
                                         : 0;
  if (rows != 0) {
    viewer_->ScrollRows(rows);
    ClearEvent(event);
    return;
  }
  if (event.IsKey(kbEnter)) {
    ClearEvent(event);
    EndModal(cmOK);
    return;
  }
  TDialog::HandleEvent(event);
}
