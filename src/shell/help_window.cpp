/*
 * Shows one screen's help as a modal window with a scrolling text and a line of keys beneath it.
 * The constructor wraps the help to the viewer's width, joins the lines and hands them over; after
 * that HandleEvent turns keys into row counts for the viewer and leaves all other events to
 * TDialog.
 */
#include "shell/help_window.h"

#include <limits>

#include "help/help_text.h"
#include "kit/help_topic.h"
#include "platform/cp866.h"
#include "toolkit/input_box.h"
#include "toolkit/static_text.h"

namespace {

// The client area, the frame of the text and the line of keys under it.
constexpr int kWidth = 600, kHeight = 400;
constexpr TRect kTextFrame{8, 8, kWidth - 8, kHeight - 32};
constexpr TRect kKeysLine{1, kHeight - 24, kWidth - 1, kHeight - 24 + kCellHeight};

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(text.empty() ? "" : "\r\n").append(line);
  return text;
}

}  // namespace

THelpWindow::THelpWindow(const help::TScreenHelp& screen)
    : TDialog(kWidth, kHeight, std::string("Помощь: "_cp) + std::string(screen.Title), wfClose) {
  SetHelpTopic(*this, help::TTopic::kHelp);
  Insert(std::make_unique<TSunkenFrame>(kTextFrame));
  const TRect textBounds = kTextFrame.Grown(-1, -1);
  // The viewer keeps its right column for the arrows that show more text.
  const auto columns = static_cast<std::size_t>(MemoTextColumns(textBounds.Width()) - 1);
  // The text is joined before the viewer is made because the viewer's constructor takes its size.
  const std::string text = Joined(help::HelpLines(screen, columns));
  // The window takes the viewer over; text_ only points to it for scrolling.
  text_ = &Insert(std::make_unique<TMemoViewer>(textBounds, text.size()));
  text_->SetText(text);
  Insert(std::make_unique<TStaticText>(
      kKeysLine, std::string("\x03<ESC> - Закрыть;  <PAGE UP>, <PAGE DOWN>, стрелки - Листать"_cp)));
}

bool THelpWindow::OnEnter() {
  EndModal(cmOK);
  return true;
}

void THelpWindow::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown) {
    const int page = MemoTextRows(text_->Height());
    // Half the largest int reaches past either end of the text, yet leaves room to add a row
    // number without overflow.
    constexpr int kAll = std::numeric_limits<int>::max() / 2;
    int rows = 0;
    switch (event.KeyCode) {
      case kbUp: rows = -1; break;
      case kbDown: rows = 1; break;
      case kbPgUp: rows = -page; break;
      case kbPgDn: rows = page; break;
      case kbHome:
      case kbCtrlHome:
      case kbCtrlPgUp: rows = -kAll; break;
      case kbEnd:
      case kbCtrlEnd:
      case kbCtrlPgDn: rows = kAll; break;
      default: break;
    }
    // Zero rows means the key does not scroll, so it goes on to TDialog; a scrolling key is used
    // up here.
    if (rows != 0) {
      text_->ScrollRows(rows);
      ClearEvent(event);
      return;
    }
  }
  TDialog::HandleEvent(event);
}
