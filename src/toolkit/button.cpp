#include "toolkit/button.h"

#include "toolkit/program.h"
#include "toolkit/window.h"

namespace {

// Upper case of a cp866 letter, Latin and Cyrillic.
std::uint8_t FoldCase(std::uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 0x20);
  if (c >= 0xA0 && c <= 0xAF) return static_cast<std::uint8_t>(c - 0x20);  // а to п
  if (c >= 0xE0 && c <= 0xEF) return static_cast<std::uint8_t>(c - 0x50);  // р to я
  if (c == 0xF1) return 0xF0;                                              // ё
  return c;
}

// A dotted rectangle: every other pixel of its edges.
void DottedRect(TCanvas& canvas, const TRect& r, std::uint8_t color) {
  for (int x = r.A.X; x < r.B.X; x += 2) {
    canvas.Pixel(x, r.A.Y, color);
    canvas.Pixel(x, r.B.Y - 1, color);
  }
  for (int y = r.A.Y; y < r.B.Y; y += 2) {
    canvas.Pixel(r.A.X, y, color);
    canvas.Pixel(r.B.X - 1, y, color);
  }
}

}  // namespace

bool IsHotLetter(std::string_view text, std::uint8_t typed) {
  const std::uint8_t hot = HotLetter(text);
  return hot != 0 && FoldCase(hot) == FoldCase(typed);
}

TButton::TButton(const TRect& bounds, std::string title, TCommand command, bool isDefault)
    : TView(bounds), title_(std::move(title)), command_(command), isDefault_(isDefault) {
  SetOptions(ofSelectable | ofPostProcess, true);
}

void TButton::Press() {
  if (TProgram* program = Program()) program->PutEvent(TEvent::CommandEvent(command_));
}

void TButton::HandleEvent(TEvent& event) {
  if (GetState(sfDisabled)) return;
  bool press = false;
  if (event.What == evMouseDown) {
    if (event.Buttons & mbLeftButton) pushed_ = true;
    ClearEvent(event);
    return;
  }
  if (event.What == evMouseUp) {
    // Pressed only when released over the button it went down on.
    press = pushed_ && ContainsGlobal(event.Where);
    pushed_ = false;
    if (!press) {
      ClearEvent(event);
      return;
    }
  } else if (event.What == evKeyDown) {
    pushed_ = false;
    const bool focused = GetState(sfFocused);
    if (focused && (event.KeyCode == kbEnter || (event.KeyCode == kbNoKey && event.CharCode == ' ')))
      press = true;
    else if (!focused && isDefault_ && event.KeyCode == kbEnter)
      press = true;
    else if (event.KeyCode == kbNoKey && IsHotLetter(title_, event.CharCode))
      press = true;
  }
  if (!press) return;
  ClearEvent(event);
  Focus();
  Press();
}

void TButton::SetState(std::uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  if ((flags & sfFocused) && !enable) pushed_ = false;
}

void TButton::Draw(TCanvas& canvas) {
  TRect face = Extent();
  const std::uint8_t textColor = MapColor(dcButtonText);
  if (isDefault_) {
    // The default button is ringed in the text colour.
    canvas.Bevel(face, true, 1, textColor, textColor);
    face = face.Grown(-1, -1);
  }
  canvas.Fill(face, MapColor(dcButtonFace));
  const int width = HotTextLength(title_) * kCellWidth;
  TPoint at{(Width() - width) / 2, (Height() - kCellHeight) / 2};
  if (pushed_) {
    // Pushed in: a flat dark edge, the title moved down and right.
    canvas.Bevel(face, false, 1, MapColor(dcDark), MapColor(dcDark));
    at = at + TPoint{1, 1};
  } else {
    // Two-step raised edge: light outside, then the dark shadow inside it.
    canvas.Bevel(face, true, 1, MapColor(dcLight), textColor);
    canvas.Bevel(face.Grown(-1, -1), true, 1, MapColor(dcButtonFace), MapColor(dcDark));
  }
  canvas.HotText(at, title_, textColor, MapColor(dcButtonHot));
  if (GetState(sfFocused) && HasFocus())
    DottedRect(canvas, {at.X - 3, at.Y, at.X + width + 3, at.Y + kCellHeight}, textColor);
}

void TButton::Describe(TViewInfo& info) const {
  info.Role = "button";
  info.Text = StripTildes(title_);
}
