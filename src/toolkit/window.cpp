/*
 * Draws framed windows with a title bar and gives dialogs their keys and their way to end. A press
 * on the close box becomes cmClose, which ends a modal window's run with cmCancel. TDialog looks
 * at Enter, Esc and Tab before its children do, passes other events through TWindow to TGroup, and
 * afterwards ends its own modal run if an OK, Cancel, Yes or No command is left over.
 * RouteActivation lets a list box act as Enter does.
 */
#include "toolkit/window.h"

#include <algorithm>
#include <string_view>

#include "toolkit/list_box.h"

namespace {

// Colours of the dialog slots, in slot order.
constexpr std::array<std::uint8_t, 32> kDialogPalette = {
    clLightGray,  // dcFace
    clBlue,       // dcTitleBar
    clWhite,      // dcTitleText
    clLightGray,  // dcCloseBox
    clWhite,      // dcLight
    clBlack,      // dcStaticText
    clBlack,      // dcLabel
    clBlue,       // dcLabelFocused
    clRed,        // dcLabelHot
    clLightGray,  // dcButtonFace
    clBlack,      // dcButtonText
    clBlue,       // dcButtonDefault
    clWhite,      // dcButtonFocused
    clRed,        // dcButtonHot
    clYellow,     // dcInputFocusedBack
    clBlue,       // dcSelectionBack
    clBlack,      // dcClusterText
    clBlue,       // dcClusterSelected
    clRed,        // dcClusterHot
    clBlack,      // dcInputText
    clBlue,       // dcInputArrows
    clWhite,      // dcSelectedText
    clWhite,      // dcListBack
    clWhite,      // dcInputBack
    clBlack,      // dcListText
    clBlue,       // dcListFocusedBack
    clWhite,      // dcListFocusedText
    clLightGray,  // dcListInactiveBack
    clWhite,      // dcMemoBack
    clBlack,      // dcMemoText
    clDarkGray,   // dcDark
    clDarkGray,   // dcDisabledText
};

}  // namespace

TWindow::TWindow(const TRect& bounds, std::string title, std::uint8_t flags)
    : TGroup(bounds), title_(std::move(title)), flags_(flags) {}

TRect TWindow::ForClientSize(int width, int height) {
  // The border counts on both sides, the title bar once; the rectangle starts at (0, 0), so its
  // place must come from elsewhere.
  return {0, 0, width + 2 * kBorder, height + kTitleBarHeight + 2 * kBorder};
}

// Shared by Draw and HandleEvent, so the box is clickable exactly where it is painted.
TRect TWindow::CloseBoxRect() const { return {kBorder + 2, kBorder + 2, kBorder + 2 + 14, kBorder + 2 + 14}; }

void TWindow::Draw(TCanvas& canvas) {
  // The face goes first because the bevel, title bar and close box are painted over it.
  canvas.Fill(Extent(), MapColor(dcFace));
  canvas.Bevel(Extent(), true, kBorder, MapColor(dcLight), MapColor(dcDark));
  const TRect bar{kBorder, kBorder, Width() - kBorder, kBorder + kTitleBarHeight};
  canvas.Fill(bar, MapColor(dcTitleBar));
  if (flags_ & wfClose) {
    const TRect box = CloseBoxRect();
    canvas.Panel(box, true, MapColor(dcCloseBox));
    // In the box of 14 x 14 this leaves a bar 8 wide and 2 high, with 6 pixels above and below.
    canvas.Fill({box.A.X + 3, box.A.Y + 6, box.B.X - 3, box.A.Y + 8}, clBlack);
  }
  // The title is centred; one wider than the bar keeps the characters that
  // fit between the close box (or the border) and the right border.
  const int left = (flags_ & wfClose) ? CloseBoxRect().B.X + 2 : kBorder + 2;
  const int right = Width() - kBorder - 2;
  // A window narrower than its margins gives a negative width; 0 keeps the cast from making it
  // huge.
  const std::size_t fits = static_cast<std::size_t>(std::max(0, (right - left) / kCellWidth));
  const std::string_view title = std::string_view(title_).substr(0, fits);
  const int titleWidth = static_cast<int>(title.size()) * kCellWidth;
  // Centred on the whole window, not on the space beside the close box; the clamp then moves a
  // long title right, clear of the box. The inner max keeps the upper limit from falling below
  // `left`, which std::clamp requires.
  const int centred = (Width() - titleWidth) / 2;
  canvas.Text({std::clamp(centred, left, std::max(left, right - titleWidth)), kBorder + 1}, title,
              MapColor(dcTitleText));
}

void TWindow::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown && (flags_ & wfClose) && CloseBoxRect().Contains(MakeLocal(event.Where))) {
    // Rewriting the event sends the click through the cmClose branch below, so a click and a
    // command close the window the same way.
    event = TEvent::CommandEvent(cmClose);
  }
  if (event.IsCommand(cmClose)) {
    // Only a window with a close box can be closed.
    if (flags_ & wfClose) Close();
    // Cleared even without a close box, so the command does not travel on to another view.
    ClearEvent(event);
    return;
  }
  TGroup::HandleEvent(event);
}

void TWindow::Close() {
  // The search in EndModal begins at this window, so it is this run that ends. A window that is
  // not modal stays as it is.
  if (GetState(sfModal)) EndModal(cmCancel);
}

void TWindow::Describe(TViewInfo& info) const {
  TGroup::Describe(info);
  info.Role = "window";
  info.Title = title_;
}

TDialog::TDialog(const TRect& bounds, std::string title, std::uint8_t flags)
    : TWindow(bounds, std::move(title), flags) {}

TDialog::TDialog(int width, int height, std::string title, std::uint8_t flags)
    : TWindow(ForClientSize(width, height), std::move(title), flags) {
  // ForClientSize places the dialog at (0, 0), so its position is left to the group that executes
  // it.
  SetOptions(ofCentered, true);
}

void TDialog::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown) {
    switch (event.KeyCode) {
      case kbEnter:
        // When OnEnter returns false the key stays alive and goes on to the window and its
        // children below.
        if (OnEnter()) ClearEvent(event);
        break;
      case kbEsc:
        // Esc is used up whatever OnEscape does, so no child of the dialog receives it.
        OnEscape();
        ClearEvent(event);
        return;
      case kbTab:
        FocusNext(true);
        ClearEvent(event);
        return;
      case kbShiftTab:
        FocusNext(false);
        ClearEvent(event);
        return;
      default: break;
    }
    // Needed for Enter, which leaves the switch by break: a cleared event must not be passed on.
    if (event.What == evNothing) return;
  }
  // Goes before the command test so that children have the first say; a command they clear does
  // not end the dialog.
  TWindow::HandleEvent(event);
  if (event.What == evCommand) {
    switch (event.Command) {
      case cmOK:
      case cmCancel:
      case cmYes:
      case cmNo:
        // Outside a modal run the command is left uncleared, for the caller to deal with.
        if (GetState(sfModal)) {
          EndModal(event.Command);
          ClearEvent(event);
        }
        break;
      default: break;
    }
  }
}

void TDialog::RouteActivation(TListBox& list) {
  // A handler that is already set is kept. The lambda holds a plain pointer to the dialog, so the
  // list must not activate after the dialog is gone.
  if (!list.OnActivate) list.OnActivate = [this](int) { OnEnter(); };
}

std::span<const std::uint8_t> TDialog::GetPalette() const { return kDialogPalette; }

void TDialog::Describe(TViewInfo& info) const {
  TWindow::Describe(info);
  // Set after the base call, which writes "window" into the same field.
  info.Role = "dialog";
}
