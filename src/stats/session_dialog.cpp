#include "stats/session_dialog.h"

#include "kit/help_topic.h"
#include "platform/cp866.h"
#include "results/session_texts.h"
#include "stats/framed_text.h"
#include "stats/print_reports.h"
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
constexpr int kFactInsetX = 5, kFactInsetY = 3;

// The answer list, 7 pixels in left and right and 5 top and bottom.
constexpr TRect kAnswerFrame{300, 35, 580, 375};
constexpr int kAnswerInsetX = 7, kAnswerInsetY = 5;

// The label of the entered text, one whole row below the answer frame, and
// the entered text's frame 2 pixels below the label (2 in left and right, 3
// top and bottom): both moved down by the rows' growth.
constexpr TRect kEnteredLabel{10, 377, 380, 377 + kCellHeight};
constexpr TRect kEnteredFrame{10, kEnteredLabel.B.Y + 2, 580, kEnteredLabel.B.Y + 17};
constexpr int kEnteredInsetX = 2, kEnteredInsetY = 3;

std::string Centred(std::string text) { return TStaticText::kCenterMark + text; }

}  // namespace

TSessionDialog::TSessionDialog(TStatsContext& context, const stats::TResultLine& line, stats::TSessionExtras extras)
    : TStatisticsDialog(context, kWidth, kHeight,
                        stats::SessionText(line, context.Selection.CurrentClassName, stats::TSessionPart::kHeading)),
      line_(line),
      extras_(std::move(extras)) {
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
  enteredText_ = &InsertFramedText(*this, kEnteredFrame, kEnteredInsetX, kEnteredInsetY, "");
  ShowEntered(answerBox_->Focused());
  answerBox_->Focus();
}

void TSessionDialog::ShowEntered(int index) {
  // Answers are numbered from 1; a list without answers shows nothing.
  enteredText_->SetText(index < 0 ? std::string() : stats::EnteredText(*line_.Session, index + 1));
}

void TSessionDialog::Print() { stats::PrintSession(Context(), *this); }
