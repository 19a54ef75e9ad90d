/*
 * Builds a dialog that shows one answer as a single scrolling text, with a picture beside it when
 * the answer names one. The constructor divides the area between the two, fills the viewer from
 * TextOf and gives the focus to the button. HandleEvent then takes the scrolling keys and Enter
 * before the base dialog sees them, so the text scrolls although the viewer is not focused.
 */
#include "stats/whole_answer_dialog.h"

#include "data/session/mark.h"
#include "data/side/item_picture.h"
#include "kit/picture_view.h"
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
// Between the text's frame and the picture's.
constexpr int kPictureGap = 4;
// Room for the longest texts: an item text, a choice line and an answer.
constexpr std::size_t kViewerBytes = 4096;

}  // namespace

TWholeAnswerDialog::TWholeAnswerDialog(const stats::TAnswerDetail& answer, const platform::TDataFolder& folder)
    : TDialog(kWidth, kHeight, FormatStr("Вопрос %d"_cp, {static_cast<int>(answer.Number)})) {
  // A copy, because only the text's frame shrinks for a picture; the button is placed from the
  // constant.
  TRect textFrame = kTextFrame;
  if (!answer.Picture.empty()) {
    // The text gets three fifths: of 530 pixels that is 318, so the picture starts at 10 + 318 + 4
    // = 332 and the text's frame ends at 328.
    const TRect pictureArea{kTextFrame.A.X + kTextFrame.Width() * 3 / 5 + kPictureGap, kTextFrame.A.Y, kTextFrame.B.X,
                            kTextFrame.B.Y};
    textFrame.B.X = pictureArea.A.X - kPictureGap;
    Insert(std::make_unique<TPictureView>(
        pictureArea, side::ReadPicture(folder, answer.Picture, TPictureView::RoomWidth(pictureArea.Width()),
                                       TPictureView::RoomHeight(pictureArea.Height()))));
  }
  Insert(std::make_unique<TSunkenFrame>(textFrame));
  viewer_ = &Insert(std::make_unique<TMemoViewer>(textFrame.Grown(-3, -3), kViewerBytes));
  viewer_->SetText(TextOf(answer));
  const int x = (ClientWidth() - kButtonWidth) / 2, y = kTextFrame.B.Y + 14;
  Insert(std::make_unique<TButton>(TRect{x, y, x + kButtonWidth, y + kButtonHeight}, "OK", cmOK, true)).Focus();
}

// Uses nothing but the answer, so it works without a dialog. An empty item text or right answer is
// replaced by a note in brackets.
std::string TWholeAnswerDialog::TextOf(const stats::TAnswerDetail& answer) {
  const std::string lineEnd = "\r\n";
  std::string text = std::string("Задание:"_cp) + lineEnd;
  text += answer.ItemText.empty() ? std::string("(задания больше нет в контрольной)"_cp) : answer.ItemText;
  text += lineEnd + lineEnd + std::string("Правильный ответ: "_cp);
  text += answer.RightAnswer.empty() ? std::string("(не указан)"_cp) : answer.RightAnswer;
  text += lineEnd + std::string("Ответ ученика: "_cp);
  // A right answer is shown by the word alone; what was entered appears only for a wrong one.
  text += answer.Right ? std::string("правильный"_cp) : answer.Entered;
  // Points are optional; without them the text ends at the pupil's answer, with no trailing line
  // break.
  if (answer.Points)
    text += lineEnd + std::string("Баллы: "_cp) + session::PointsText(answer.Points->Thousandths()) +
            std::string(" из "_cp) + std::to_string(answer.Points->Possible);
  return text;
}

void TWholeAnswerDialog::HandleEvent(TEvent& event) {
  const int rows = event.IsKey(kbUp)     ? -1
                   : event.IsKey(kbDown) ? 1
                   : event.IsKey(kbPgUp) ? -kPageRows
                   : event.IsKey(kbPgDn) ? kPageRows
                                         : 0;
  // Zero means that the event was none of the four keys and goes on below.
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
