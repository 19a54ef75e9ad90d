/*
 * Keeps a box on the desktop for exactly as long as the object lives: the constructor builds,
 * inserts and presents it, the destructor removes it.
 */
#include "stats/status_window.h"

#include "platform/cp866.h"
#include "toolkit/static_text.h"

namespace {

// Outer size; the text's rectangle is in the client area.
constexpr int kWidth = 301, kHeight = 128;
constexpr TRect kTextArea{10, 20, 280, 120};

}  // namespace

std::string TPrintStatusWindow::Text() {
  std::string text;
  text += TStaticText::kCenterMark;
  text += "Информация выводится на принтер."_cp;
  text += '\r';
  text += '\r';
  text += TStaticText::kCenterMark;
  text += "Для прекращения вывода  переведите принтер в состояние неготовности."_cp;
  return text;
}

TPrintStatusWindow::TPrintStatusWindow(TProgram& program) : program_(program) {
  TGroup& desktop = program.Desktop();
  // Centred in what the client offset leaves of the desktop: an area 640 wide gives x = (640 -
  // 301) / 2 = 169.
  const TPoint area{desktop.Width() - desktop.ClientOffset().X, desktop.Height() - desktop.ClientOffset().Y};
  const int x = (area.X - kWidth) / 2, y = (area.Y - kHeight) / 2;
  auto window = std::make_unique<TDialog>(TRect{x, y, x + kWidth, y + kHeight}, "");
  window->Insert(std::make_unique<TStaticText>(kTextArea, Text()));
  // The desktop owns the window from here on; the pointer is kept only for the removal, so the
  // program must outlive this object.
  window_ = &desktop.Insert(std::move(window));
  program.PresentNow();
}

TPrintStatusWindow::~TPrintStatusWindow() { program_.Desktop().RemoveView(*window_); }
