/*
 * Turns a text and a set of flags into a modal dialog and returns what its run on the desktop
 * gives. The flags are split into a kind, which picks the title, and a list of buttons. The width
 * is settled first, because the wrapping and so the height depend on it; then the text and the
 * buttons are inserted and the dialog is run.
 */
#include "toolkit/message_box.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "toolkit/button.h"
#include "toolkit/program.h"
#include "toolkit/static_text.h"
#include "toolkit/window.h"

namespace {

constexpr int kMargin = 16;  // between the dialog's edge and the text
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 12;
constexpr int kTextToButtons = 14;
constexpr int kBelowButtons = 12;
// The widest and highest client area that still fits on the desktop.
constexpr int kMaxClientWidth = kScreenWidth - 2 * TWindow::kBorder - 2 * kCellWidth;
constexpr int kMaxClientHeight =
    kScreenHeight - kMenuBarHeight - kStatusLineHeight - 2 * TWindow::kBorder - TWindow::kTitleBarHeight - 8;

// The kind is a number in the low byte, not a set of bits: mfConfirmation (3) equals mfError |
// mfInformation, so the byte has to be compared whole.
constexpr std::uint16_t kKindMask = 0x00FF;

std::string TitleOf(std::uint16_t flags) {
  switch (flags & kKindMask) {
    case mfError: return std::string("Ошибка"_cp);
    case mfInformation: return std::string("Информация"_cp);
    case mfConfirmation: return std::string("Подтверждение"_cp);
    // mfWarning is 0 and arrives here, as does a kind without a case of its own.
    default: return std::string("Предупреждение"_cp);
  }
}

struct TBoxButton {
  std::uint16_t Flag;
  std::string_view Title;
  TCommand Command;
};

std::string_view TitleOr(std::string_view asked, std::string_view own) { return asked.empty() ? own : asked; }

// The order of the array, not of the flags, is the order on the screen. Titles are only viewed
// here, so the caller's strings must last until the buttons have copied them.
std::vector<TBoxButton> ButtonsOf(std::uint16_t flags, const TMessageBoxTitles& titles) {
  const std::array<TBoxButton, 4> all = {{
      {mfYesButton, TitleOr(titles.Yes, "~Д~а"_cp), cmYes},
      {mfNoButton, TitleOr(titles.No, "~Н~ет"_cp), cmNo},
      {mfOKButton, TitleOr(titles.Ok, "OK"), cmOK},
      {mfCancelButton, TitleOr(titles.Cancel, "Отмена"_cp), cmCancel},
  }};
  std::vector<TBoxButton> chosen;
  for (const auto& button : all)
    if (flags & button.Flag) chosen.push_back(button);
  // Index 2 is the OK button, so the array's order matters here too. With this fallback the list
  // is never empty, which the width and default-button sums rely on.
  if (chosen.empty()) chosen.push_back(all[2]);
  return chosen;
}

// The dialog of one message box: Left and Right move between its buttons.
class TMessageBoxDialog : public TDialog {
 public:
  TMessageBoxDialog(int width, int height, std::string title) : TDialog(width, height, std::move(title)) {}

  void HandleEvent(TEvent& event) override {
    // Taken before the base class sees the event, so the arrows move between buttons wherever the
    // focus is.
    if (event.IsKey(kbLeft) || event.IsKey(kbRight)) {
      FocusNext(event.KeyCode == kbRight);
      ClearEvent(event);
      return;
    }
    TDialog::HandleEvent(event);
  }
};

}  // namespace

TCommand MessageBox(TProgram& program, std::string_view text, std::uint16_t flags) {
  return MessageBox(program, text, flags, TMessageBoxTitles{});
}

TCommand MessageBox(TProgram& program, std::string_view text, std::uint16_t flags, const TMessageBoxTitles& titles) {
  const std::vector<TBoxButton> buttons = ButtonsOf(flags, titles);
  const int count = static_cast<int>(buttons.size());
  // Gaps lie only between buttons: two need 2 * 80 + 12 = 172 pixels.
  const int buttonsWidth = count * kButtonWidth + (count - 1) * kButtonGap;

  // As wide as the longest line, within the screen, and wide enough for the
  // buttons and the title; lines that are still too long wrap.
  const std::string title = TitleOf(flags);
  std::size_t longest = title.size();
  for (const auto& line : TStaticText::SplitLines(text)) longest = std::max(longest, line.Text.size());
  // The length is capped before it is narrowed and multiplied, so a huge line can't overflow the
  // int.
  const int textWidthWanted = static_cast<int>(std::min<std::size_t>(longest, kScreenWidth)) * kCellWidth;
  const int width = std::clamp(std::max(textWidthWanted, buttonsWidth) + 2 * kMargin, 0, kMaxClientWidth);
  const int textWidth = width - 2 * kMargin;
  // Counts the rows at the final text width, in whole cells. An empty text still gets the height
  // of one row.
  const int lineCount = std::max<int>(1, static_cast<int>(TStaticText::Layout(text, textWidth / kCellWidth).size()));
  // Everything but the text: 16 + 14 + 24 + 12 = 66 pixels.
  const int fixedHeight = kMargin + kTextToButtons + kButtonHeight + kBelowButtons;
  // Never taller than the desktop: a longer text shows the whole rows that fit.
  const int rowsThatFit = (kMaxClientHeight - fixedHeight) / kCellHeight;
  const int textHeight = std::min(lineCount, rowsThatFit) * kCellHeight;
  const int height = fixedHeight + textHeight;

  TMessageBoxDialog dialog(width, height, title);
  dialog.Insert(std::make_unique<TStaticText>(TRect{kMargin, kMargin, kMargin + textWidth, kMargin + textHeight},
                                              std::string(text)));
  const int buttonsTop = kMargin + textHeight + kTextToButtons;
  // Centres the row of buttons. Two buttons under a short text give a width of 172 + 32 = 204, and
  // x starts at 16.
  int x = (width - buttonsWidth) / 2;
  // mfYesNo with mfLastIsDefault gives index 1, the No button; with a single button both choices
  // are index 0.
  const std::size_t defaultButton = (flags & mfLastIsDefault) ? buttons.size() - 1 : 0;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    TButton& button =
        dialog.Insert(std::make_unique<TButton>(TRect{x, buttonsTop, x + kButtonWidth, buttonsTop + kButtonHeight},
                                                std::string(buttons[i].Title), buttons[i].Command, i == defaultButton));
    if (i == defaultButton) button.Focus();
    x += kButtonWidth + kButtonGap;
  }
  // The dialog is local to this call, which works because ExecView returns only when the modal run
  // has ended.
  return program.Desktop().ExecView(dialog);
}
