/*
 * Builds the parts the item views share, filters their events and ends them. An ending stores the
 * answer first, hands it to OnAnswer if it is right or wrong, and only then stops the modal run,
 * after which the caller reads Answer(). Drawing notes the first frame of the view, and keys are
 * judged against it. A picture can be added only once the text memo is in place.
 */
#include "session/item_view.h"

#include "data/side/item_picture.h"
#include "kit/commands.h"
#include "kit/whole_picture_dialog.h"
#include "platform/cp866.h"
#include "text/program_texts.h"
#include "toolkit/input_box.h"
#include "toolkit/program.h"
#include "toolkit/static_text.h"

namespace {

std::string TitleOf(std::uint8_t test) { return std::string(kTestWord) + std::to_string(test); }

constexpr int kLabelWidth = 54, kLabelHeight = 13;
// Between the text's frame and the picture's.
constexpr int kPictureGap = 8;

// The bounds of every item view: the desktop less its bottom 5 pixels.
TRect ViewBounds(const TGroup& desktop) { return {0, 0, desktop.Width(), desktop.Height() - 5}; }

}  // namespace

TItemView::TItemView(TSessionContext& context, const bank::TIndexRecord& record)
    : TDialog(ViewBounds(context.Program.Desktop()), TitleOf(record.Test)), Context(context), Rec(record) {}

void TItemView::EndWith(TItemOutcome outcome, std::string text) {
  givenAnswer_ = {outcome, std::move(text), std::nullopt};
  // Reading a message, going back and leaving are no answers, so they end the view without a call
  // to OnAnswer.
  if (givenAnswer_.Answered() && OnAnswer) OnAnswer(givenAnswer_);
  // The run's own result says nothing more: Answer() tells what happened.
  EndModal(cmOK);
}

void TItemView::EndWithCredit(side::TCredit credit, std::string text) {
  // A partial credit gives kWrong, but the credit is stored as well, so the share earned is not
  // lost.
  givenAnswer_ = {credit.Full() ? TItemOutcome::kRight : TItemOutcome::kWrong, std::move(text), credit};
  if (OnAnswer) OnAnswer(givenAnswer_);
  EndModal(cmOK);
}

TMemoViewer& TItemView::InsertTextMemo(const TRect& frame, const std::string& text) {
  textFrame_ = &Insert(std::make_unique<TSunkenFrame>(frame));
  auto memo = std::make_unique<TMemoViewer>(frame.Grown(-1, -1));
  memo->SetText(text);
  TextMemo = &Insert(std::move(memo));
  return *TextMemo;
}

void TItemView::ShowPicture(const std::string& name) {
  // Needs the frame and memo from InsertTextMemo; a second call does nothing, or the text would be
  // halved again.
  if (!textFrame_ || !TextMemo || picture_) return;
  const TRect text = textFrame_->Bounds();
  const int middle = text.A.X + text.Width() / 2;
  // The gap is split around the middle: a frame from x = 10 to 610 has its middle at 310, so the
  // text ends at 306 and the picture starts at 314.
  const TRect kept{text.A.X, text.A.Y, middle - kPictureGap / 2, text.B.Y};
  textFrame_->SetBounds(kept);
  TextMemo->SetBounds(kept.Grown(-1, -1));
  // Room for the line under the picture that names the key.
  const TRect area{middle + kPictureGap / 2, text.A.Y, text.B.X, text.B.Y - kCellHeight - 2};
  pictureName_ = name;
  picture_ = &Insert(std::make_unique<TPictureView>(
      area, side::ReadPicture(Context.Folder, name, TPictureView::RoomWidth(area.Width()),
                              TPictureView::RoomHeight(area.Height()))));
  if (picture_->Reduced())
    Insert(std::make_unique<TStaticText>(TRect{area.A.X, area.B.Y + 2, area.B.X, text.B.Y},
                                         std::string("\x03<F3> - весь рисунок"_cp)));
}

void TItemView::OpenWholePicture() {
  TGroup& desktop = Context.Program.Desktop();
  // The file is read again at the desktop's size, since the picture in the view was read for the
  // smaller area.
  ShowWholePicture(desktop, side::ReadPicture(Context.Folder, pictureName_, desktop.Width(), desktop.Height()));
}

TLabel& TItemView::InsertCentredLabel(int top, std::string_view text, TView* link) {
  const int left = (ClientWidth() - kLabelWidth) / 2;
  TLabel& label = Insert(
      std::make_unique<TLabel>(TRect{left, top, left + kLabelWidth, top + kLabelHeight}, std::string(text), link));
  label.SetCentered(true);
  return label;
}

void TItemView::Draw(TCanvas& canvas) {
  // The frame being drawn comes after those already shown: with 40 shown, FirstFrame is 41, and a
  // key stamped 40 is dropped while one stamped 41 counts.
  if (!FirstFrame && Program()) FirstFrame = Program()->FramesShown() + 1;
  TDialog::Draw(canvas);
}

bool TItemView::DropUnseenKey(TEvent& event) {
  if (event.What != evKeyDown) return false;
  const bool unseen = !FirstFrame || event.Frame < *FirstFrame;
  // Only Enter is dropped for repeating; other held keys, such as the arrows that scroll, go on
  // working.
  if (!unseen && !(event.Repeat && event.KeyCode == kbEnter)) return false;
  ClearEvent(event);
  return true;
}

bool TItemView::HandleCommonEvent(TEvent& event) {
  // Has to come first, or a Page Up pressed too early would already leave the item.
  if (DropUnseenKey(event)) return true;
  const bool up = event.IsKey(kbCtrlUp) || (ArrowsScrollText && event.IsKey(kbUp));
  const bool down = event.IsKey(kbCtrlDown) || (ArrowsScrollText && event.IsKey(kbDown));
  if (up || down) {
    if (TextMemo) TextMemo->ScrollRows(up ? -1 : 1);
    ClearEvent(event);
    return true;
  }
  if (event.IsKey(kbF3) && picture_) {
    ClearEvent(event);
    if (picture_->Available()) OpenWholePicture();
    return true;
  }
  if (event.IsKey(kbPgUp)) {
    // When going back is not allowed the key is still consumed, so the dialog never gets it.
    if (MayGoBack) EndWith(TItemOutcome::kPreviousItem);
    ClearEvent(event);
    return true;
  }
  if (event.IsCommand(cmLeave)) {
    EndWith(TItemOutcome::kLeave);
    ClearEvent(event);
    return true;
  }
  return false;
}

void TItemView::OnEscape() { Context.Menus.ShowSessionMenu(); }

void TItemView::HandleEvent(TEvent& event) {
  if (!HandleCommonEvent(event)) TDialog::HandleEvent(event);
}
