#include "stats/session_dialog.h"

#include "data/side/item_picture.h"
#include "kit/help_topic.h"
#include "kit/picture_view.h"
#include "platform/cp866.h"
#include "results/session_texts.h"
#include "stats/framed_text.h"
#include "stats/print_reports.h"
#include "stats/whole_answer_dialog.h"
#include "toolkit/input_box.h"

namespace {

// The dialog's outer size; the rectangles below are in its client area.
constexpr int kWidth = 600, kHeight = 440;

// The facts, each centred in a sunken frame 5 pixels in left and right and 3
// top and bottom. The frames are 22 pixels tall, so a 16-pixel row of text
// fits whole; each keeps its top.
constexpr TRect kTestFrame{0, 10, 150, 25};
constexpr TRect kStartFrame{10, 35, 280, 50};
constexpr TRect kEndFrame{10, 300, 280, 315};
constexpr TRect kResultFrame{10, 335, 280, 350};
// The picture of the item in focus, between the start and the end.
constexpr TRect kPictureArea{10, 60, 280, 290};
constexpr int kFactInsetX = 5, kFactInsetY = 3;

// The answer list, 7 pixels in left and right and 5 top and bottom.
constexpr TRect kAnswerFrame{300, 35, 580, 343};
constexpr int kAnswerInsetX = 7, kAnswerInsetY = 5;

// The label of the entered text under the answer list, and the entered
// text's frame below both columns, 2 pixels in all round: three rows of the
// text wrapped, which scroll when it is longer.
constexpr TRect kEnteredLabel{300, 345, 580, 345 + kCellHeight};
constexpr TRect kEnteredFrame{10, kEnteredLabel.B.Y + 2, 580, 417};
constexpr int kEnteredInset = 2;
// The longest entered text: a line of a choice item.
constexpr std::size_t kEnteredBytes = 256;

std::string Centred(std::string text) { return TStaticText::kCenterMark + text; }

}  // namespace

TSessionDialog::TSessionDialog(TStatsContext& context, const stats::TResultLine& line, stats::TSessionExtras extras,
                               std::vector<stats::TAnswerDetail> answers)
    : TStatisticsDialog(context, TStatisticsMenu::kSession, kWidth, kHeight,
                        stats::SessionText(line, context.Selection.CurrentClassName, stats::TSessionPart::kHeading)),
      line_(line),
      extras_(std::move(extras)),
      answers_(std::move(answers)) {
  SetHelpTopic(*this, help::TTopic::kSessionAnswers);
  const std::string& className = context.Selection.CurrentClassName;
  const auto part = [&](stats::TSessionPart p) { return Centred(stats::SessionText(line, className, p, extras_)); };
  InsertFramedText(*this, kTestFrame, kFactInsetX, kFactInsetY, part(stats::TSessionPart::kTest));
  InsertFramedText(*this, kStartFrame, kFactInsetX, kFactInsetY, part(stats::TSessionPart::kStart));
  InsertFramedText(*this, kEndFrame, kFactInsetX, kFactInsetY, part(stats::TSessionPart::kEnd));
  InsertFramedText(*this, kResultFrame, kFactInsetX, kFactInsetY, part(stats::TSessionPart::kResult));

  Insert(std::make_unique<TSunkenFrame>(kAnswerFrame));
  answerBox_ = &Insert(std::make_unique<TListBox>(kAnswerFrame.Grown(-kAnswerInsetX, -kAnswerInsetY)));
  answerBox_->SetList(stats::AnswerLines(*line.Session, extras_));
  // The entered text follows the focus in the answers.
  answerBox_->OnSelectionChange = [this](int index) { ShowEntered(index); };

  Insert(std::make_unique<TStaticText>(kEnteredLabel, std::string("Неправильно было введено:"_cp)));
  Insert(std::make_unique<TSunkenFrame>(kEnteredFrame));
  enteredText_ =
      &Insert(std::make_unique<TMemoViewer>(kEnteredFrame.Grown(-kEnteredInset, -kEnteredInset), kEnteredBytes));
  ShowEntered(answerBox_->Focused());
  answerBox_->Focus();
}

void TSessionDialog::ShowEntered(int index) {
  // Answers are numbered from 1; a list without answers shows nothing.
  enteredText_->SetText(index < 0 ? std::string() : stats::EnteredText(*line_.Session, index + 1));
  ShowPicture(index < 0 || static_cast<std::size_t>(index) >= answers_.size()
                  ? std::string()
                  : answers_[static_cast<std::size_t>(index)].Picture);
}

void TSessionDialog::ShowPicture(const std::string& name) {
  if (name == pictureName_) return;
  if (picture_) RemoveView(*picture_);
  picture_ = nullptr;
  pictureName_ = name;
  if (name.empty()) return;
  picture_ = &Insert(std::make_unique<TPictureView>(
      kPictureArea, side::ReadPicture(Context().Folder, name, TPictureView::RoomWidth(kPictureArea.Width()),
                                      TPictureView::RoomHeight(kPictureArea.Height()))));
}

bool TSessionDialog::OnEnter() {
  const int focused = answerBox_->Focused();
  if (focused < 0 || static_cast<std::size_t>(focused) >= answers_.size()) return true;
  TWholeAnswerDialog whole(answers_[static_cast<std::size_t>(focused)], Context().Folder);
  Context().Program.Desktop().ExecView(whole);
  answerBox_->Focus();
  return true;
}

void TSessionDialog::HandleEvent(TEvent& event) {
  // The arrows move in the answers; with Ctrl they scroll the entered text.
  if (event.IsKey(kbCtrlUp) || event.IsKey(kbCtrlDown)) {
    enteredText_->ScrollRows(event.IsKey(kbCtrlUp) ? -1 : 1);
    ClearEvent(event);
    return;
  }
  TStatisticsDialog::HandleEvent(event);
}

void TSessionDialog::Print() { stats::PrintSession(Context(), *this); }
