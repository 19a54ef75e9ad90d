/*
 * Maps SDL key presses, typed text and window pixels to toolkit terms, with functions that keep no
 * state between calls. MapKeyDown tries the clipboard chords by scancode, then swaps a keypad key
 * for its cursor key, then finds the key's row in kKeyTable and lets the modifiers pick the
 * column. SuppressesTypedText and TypedCharacters deal with the text that arrives apart from key
 * presses. FitPicture computes the letterbox that AreaToScreen and AreaToScreenClamped need to
 * turn pixels back, so both must be given the letterbox of the current area size.
 */
#include "toolkit/sdl/sdl_input_mapping.h"

#include <algorithm>

#include "platform/cp866.h"
#include "toolkit/events.h"

namespace {

// The key codes of one SDL key, one column per Shift and Ctrl state; kbNoKey in a column leaves
// that combination unbound.
struct TKeyRow {
  std::int32_t SdlKey;
  std::uint16_t Plain;  // kbNoKey: the key means nothing on its own
  std::uint16_t Shifted;
  std::uint16_t WithCtrl;
  // The default lets a row of four values leave Ctrl+Shift unbound; only Left and Right give a
  // fifth.
  std::uint16_t WithCtrlShift = kbNoKey;
};

// Shifted equal to plain: Shift does not change the key.
constexpr TKeyRow kKeyTable[] = {
    {kSdlKeyReturn, kbEnter, kbEnter, kbNoKey},
    {kSdlKeyKeypadEnter, kbEnter, kbEnter, kbNoKey},
    {kSdlKeyEscape, kbEsc, kbEsc, kbNoKey},
    {kSdlKeyTab, kbTab, kbShiftTab, kbNoKey},
    {kSdlKeyBackspace, kbBack, kbBack, kbNoKey},
    {kSdlKeyInsert, kbIns, kbShiftIns, kbCtrlIns},
    {kSdlKeyDelete, kbDel, kbShiftDel, kbNoKey},
    {kSdlKeyHome, kbHome, kbShiftHome, kbCtrlHome},
    {kSdlKeyEnd, kbEnd, kbShiftEnd, kbCtrlEnd},
    {kSdlKeyPageUp, kbPgUp, kbPgUp, kbCtrlPgUp},
    {kSdlKeyPageDown, kbPgDn, kbPgDn, kbCtrlPgDn},
    {kSdlKeyUp, kbUp, kbShiftUp, kbCtrlUp},
    {kSdlKeyDown, kbDown, kbShiftDown, kbCtrlDown},
    {kSdlKeyLeft, kbLeft, kbShiftLeft, kbCtrlLeft, kbCtrlShiftLeft},
    {kSdlKeyRight, kbRight, kbShiftRight, kbCtrlRight, kbCtrlShiftRight},
    {kSdlKeyF1, kbF1, kbNoKey, kbNoKey},
    {kSdlKeyF2, kbF2, kbNoKey, kbNoKey},
    {kSdlKeyF3, kbF3, kbShiftF3, kbNoKey},
    {kSdlKeyF4, kbF4, kbNoKey, kbNoKey},
    {kSdlKeyF5, kbF5, kbNoKey, kbNoKey},
    {kSdlKeyF6, kbF6, kbNoKey, kbNoKey},
    {kSdlKeyF7, kbF7, kbNoKey, kbNoKey},
    {kSdlKeyF8, kbF8, kbNoKey, kbNoKey},
    {kSdlKeyF9, kbF9, kbNoKey, kbNoKey},
    {kSdlKeyF10, kbF10, kbNoKey, kbNoKey},
    {kSdlKeyF11, kbF11, kbNoKey, kbNoKey},
    {kSdlKeyF12, kbF12, kbNoKey, kbNoKey},
};

// The cursor key printed on a keypad key, used while Num Lock is off.
std::int32_t KeypadCursorKey(std::int32_t sdlKey) {
  // Returns 0 for a key that has no cursor key here, keypad 5 included; the caller takes 0 as
  // "leave the key as it is".
  switch (sdlKey) {
    case kSdlKeyKeypad1: return kSdlKeyEnd;
    case kSdlKeyKeypad2: return kSdlKeyDown;
    case kSdlKeyKeypad3: return kSdlKeyPageDown;
    case kSdlKeyKeypad4: return kSdlKeyLeft;
    case kSdlKeyKeypad6: return kSdlKeyRight;
    case kSdlKeyKeypad7: return kSdlKeyHome;
    case kSdlKeyKeypad8: return kSdlKeyUp;
    case kSdlKeyKeypad9: return kSdlKeyPageUp;
    case kSdlKeyKeypad0: return kSdlKeyInsert;
    case kSdlKeyKeypadPeriod: return kSdlKeyDelete;
    default: return 0;
  }
}

// Ctrl+X, Ctrl+C and Ctrl+V, found by the key's place on the keyboard so
// that they work whatever layout (Latin or Cyrillic) is active.
std::uint16_t ClipboardChord(std::int32_t scancode) {
  // Scancode 0, the default argument of MapKeyDown, matches no case, so a caller without a
  // scancode gets no chord.
  switch (scancode) {
    case kSdlScancodeX: return kbCtrlX;
    case kSdlScancodeC: return kbCtrlC;
    case kSdlScancodeV: return kbCtrlV;
    default: return kbNoKey;
  }
}

// Turns an unbound column into the default action, so kbNoKey is never delivered as a key.
TKeyAction Deliver(std::uint16_t keyCode) {
  if (keyCode == kbNoKey) return {};
  return {TKeyAction::TKind::kKey, keyCode};
}

}  // namespace

TKeyAction MapKeyDown(std::int32_t sdlKey, std::uint16_t sdlModifiers, std::int32_t scancode) {
  const bool shift = sdlModifiers & kSdlModShift;
  const bool ctrl = sdlModifiers & kSdlModCtrl;
  const bool alt = sdlModifiers & kSdlModAlt;
  // With Gui or AltGr held nothing is bound: both the chord test and the table lookup below refuse
  // it.
  const bool other = sdlModifiers & (kSdlModGui | kSdlModAltGr);

  // Comes before the lookup because X, C and V have no rows in the table. The inner test relies on
  // kbNoKey being zero: otherwise Ctrl+Left would stop here instead of reaching its row.
  if (ctrl && !shift && !alt && !other)
    if (const std::uint16_t chord = ClipboardChord(scancode)) return Deliver(chord);

  if (const std::int32_t cursor = KeypadCursorKey(sdlKey)) {
    // With Num Lock on the keypad types digits, which arrive as text.
    if (sdlModifiers & kSdlModNumLock) return {};
    // From here on the keypad key shares the cursor key's row and modifiers: Shift with keypad 7
    // gives kbShiftHome.
    sdlKey = cursor;
  }
  const auto row =
      std::find_if(std::begin(kKeyTable), std::end(kKeyTable), [&](const TKeyRow& r) { return r.SdlKey == sdlKey; });
  if (row == std::end(kKeyTable) || other) return {};

  if (alt) {
    // Comparing the plain code covers both Return and the keypad Enter. Shift is not looked at, so
    // Alt+Shift+Enter toggles too.
    if (!ctrl && row->Plain == kbEnter) return {TKeyAction::TKind::kToggleFullScreen, kbNoKey};
    return {};
  }
  if (ctrl) return Deliver(shift ? row->WithCtrlShift : row->WithCtrl);
  return Deliver(shift ? row->Shifted : row->Plain);
}

bool SuppressesTypedText(std::uint16_t sdlModifiers) {
  // AltGr wins over Ctrl and Alt: Ctrl alone (0x0040) drops the text, Ctrl with AltGr (0x4040)
  // keeps it.
  return (sdlModifiers & (kSdlModCtrl | kSdlModAlt)) && !(sdlModifiers & kSdlModAltGr);
}

std::string TypedCharacters(std::string_view utf8) {
  std::string typed = cp866::FromUtf8(utf8);
  std::erase_if(typed, [](char c) {
    // Where char is signed, bytes from 0x80 up, which include the Cyrillic letters, would compare
    // as negative and be erased without this cast.
    const auto byte = static_cast<std::uint8_t>(c);
    return byte < 0x20 || byte == 0x7F;
  });
  return typed;
}

TLetterbox FitPicture(int areaWidth, int areaHeight) {
  if (areaWidth <= 0 || areaHeight <= 0) return {};
  // The tighter direction decides: 1920 x 1080 gives min(3, 2) = 2, a picture of 1280 x 960 with
  // its corner at (320, 60).
  const int scale = std::min(areaWidth / kScreenWidth, areaHeight / kScreenHeight);
  int width = kScreenWidth * scale;
  int height = kScreenHeight * scale;
  // The products are compared in long long so that large areas do not overflow int. For 500 x 400,
  // 240000 <= 256000 makes the width the limit, and the picture becomes 500 x 375.
  if (scale == 0) {
    // Shrink to the largest rectangle of the screen's aspect that fits.
    if (static_cast<long long>(areaWidth) * kScreenHeight <= static_cast<long long>(areaHeight) * kScreenWidth) {
      width = areaWidth;
      height = static_cast<int>(static_cast<long long>(areaWidth) * kScreenHeight / kScreenWidth);
    } else {
      height = areaHeight;
      width = static_cast<int>(static_cast<long long>(areaHeight) * kScreenWidth / kScreenHeight);
    }
    // Rounding down can leave no pixels in one direction: a 1 x 1 area gives height 0, reported as
    // an empty letterbox.
    if (width <= 0 || height <= 0) return {};
  }
  const int left = (areaWidth - width) / 2;
  const int top = (areaHeight - height) / 2;
  return {scale, {left, top, left + width, top + height}};
}

std::optional<TPoint> AreaToScreen(TPoint areaPixel, const TLetterbox& letterbox) {
  // Inside the picture clamping changes nothing, so both functions can share one conversion.
  if (!letterbox.Picture.Contains(areaPixel)) return std::nullopt;
  return AreaToScreenClamped(areaPixel, letterbox);
}

TPoint AreaToScreenClamped(TPoint areaPixel, const TLetterbox& letterbox) {
  const TRect& picture = letterbox.Picture;
  // Also protects the code below, where a size of 0 would give clamp a reversed range and divide
  // by zero.
  if (picture.Empty()) return {0, 0};
  const auto toScreen = [](int pixel, int first, int size, int screenSize) {
    // The offset stays below size, so the result stays below screenSize: at size 1280, offset 1279
    // gives 1279 * 640 / 1280 = 639.
    const long long offset = std::clamp(pixel - first, 0, size - 1);
    return static_cast<int>(offset * screenSize / size);
  };
  return {toScreen(areaPixel.X, picture.A.X, picture.Width(), kScreenWidth),
          toScreen(areaPixel.Y, picture.A.Y, picture.Height(), kScreenHeight)};
}

int InitialWindowScale(int usableWidth, int usableHeight) {
  // Room for a title bar and borders that the usable area does not subtract.
  constexpr int kDecorationWidth = 16;
  constexpr int kDecorationHeight = 48;
  // A usable area of 1280 x 960 gets factor 1, as 1264 / 640 and 912 / 480 both round down to 1,
  // although the bare picture would fit twice.
  const int scale =
      std::min((usableWidth - kDecorationWidth) / kScreenWidth, (usableHeight - kDecorationHeight) / kScreenHeight);
  // A small desktop gives 0 or less; the window then keeps factor 1 even if it is larger than the
  // desktop.
  return std::max(scale, 1);
}
