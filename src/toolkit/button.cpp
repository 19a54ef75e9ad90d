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
  for (int x = r.a.x; x < r.b.x; x += 2) {
    canvas.Pixel(x, r.a.y, color);
    canvas.Pixel(x, r.b.y - 1, color);
  }
  for (int y = r.a.y; y < r.b.y; y += 2) {
    canvas.Pixel(r.a.x, y, color);
    canvas.Pixel(r.b.x - 1, y, color);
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
  if (TProgram* program = Program()) program->PutEvent(TEvent::Command(command_));
}

void TButton::HandleEvent(TEvent& event) {
  if (GetState(sfDisabled)) return;
  bool press = false;
  if (event.what == evMouseDown) {
    if (event.buttons & mbLeftButton) pushed_ = true;
    ClearEvent(event);
    return;
  }
  if (event.what == evMouseUp) {
    // Pressed only when released over the button it went down on.
    press = pushed_ && ContainsGlobal(event.where);
    pushed_ = false;
    if (!press) {
      ClearEvent(event);
      return;
    }
  } else if (event.what == evKeyDown) {
    pushed_ = false;
    const bool focused = GetState(sfFocused);
    if (focused && (event.keyCode == kbEnter || (event.keyCode == kbNoKey && event.charCode == ' ')))
      press = true;
    else if (!focused && isDefault_ && event.keyCode == kbEnter)
      press = true;
    else if (event.keyCode == kbNoKey && IsHotLetter(title_, event.charCode))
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
    DottedRect(canvas, {at.x - 3, at.y, at.x + width + 3, at.y + kCellHeight}, textColor);
}

void TButton::Describe(TViewInfo& info) const {
  info.role = "button";
  info.text = StripTildes(title_);
}
