#include "toolkit/sdl/sdl_input_mapping.h"

#include <algorithm>

#include "platform/cp866.h"
#include "toolkit/events.h"

namespace {

struct TKeyRow {
  std::int32_t sdlKey;
  std::uint16_t plain;  // kbNoKey: the key means nothing on its own
  std::uint16_t shifted;
  std::uint16_t withCtrl;
  std::uint16_t withCtrlShift = kbNoKey;
};

// Shifted equal to plain: Shift does not change the key.
constexpr TKeyRow kKeyTable[] = {
    {skReturn, kbEnter, kbEnter, kbNoKey},
    {skKeypadEnter, kbEnter, kbEnter, kbNoKey},
    {skEscape, kbEsc, kbEsc, kbNoKey},
    {skTab, kbTab, kbShiftTab, kbNoKey},
    {skBackspace, kbBack, kbBack, kbNoKey},
    {skInsert, kbIns, kbShiftIns, kbCtrlIns},
    {skDelete, kbDel, kbShiftDel, kbNoKey},
    {skHome, kbHome, kbShiftHome, kbNoKey},
    {skEnd, kbEnd, kbShiftEnd, kbNoKey},
    {skPageUp, kbPgUp, kbPgUp, kbCtrlPgUp},
    {skPageDown, kbPgDn, kbPgDn, kbCtrlPgDn},
    {skUp, kbUp, kbShiftUp, kbCtrlUp},
    {skDown, kbDown, kbShiftDown, kbCtrlDown},
    {skLeft, kbLeft, kbShiftLeft, kbCtrlLeft, kbCtrlShiftLeft},
    {skRight, kbRight, kbShiftRight, kbCtrlRight, kbCtrlShiftRight},
    {skF1, kbF1, kbNoKey, kbNoKey},
    {skF2, kbF2, kbNoKey, kbNoKey},
    {skF3, kbF3, kbShiftF3, kbNoKey},
    {skF4, kbF4, kbNoKey, kbNoKey},
    {skF5, kbF5, kbNoKey, kbNoKey},
    {skF6, kbF6, kbNoKey, kbNoKey},
    {skF7, kbF7, kbNoKey, kbNoKey},
    {skF8, kbF8, kbNoKey, kbNoKey},
    {skF9, kbF9, kbNoKey, kbNoKey},
    {skF10, kbF10, kbNoKey, kbNoKey},
    {skF11, kbF11, kbNoKey, kbNoKey},
    {skF12, kbF12, kbNoKey, kbNoKey},
};

// The cursor key printed on a keypad key, used while Num Lock is off.
std::int32_t KeypadCursorKey(std::int32_t sdlKey) {
  switch (sdlKey) {
    case skKeypad1: return skEnd;
    case skKeypad2: return skDown;
    case skKeypad3: return skPageDown;
    case skKeypad4: return skLeft;
    case skKeypad6: return skRight;
    case skKeypad7: return skHome;
    case skKeypad8: return skUp;
    case skKeypad9: return skPageUp;
    case skKeypad0: return skInsert;
    case skKeypadPeriod: return skDelete;
    default: return 0;
  }
}

// Ctrl+X, Ctrl+C and Ctrl+V, found by the key's place on the keyboard so
// that they work whatever layout (Latin or Cyrillic) is active.
std::uint16_t ClipboardChord(std::int32_t scancode) {
  switch (scancode) {
    case ssX: return kbCtrlX;
    case ssC: return kbCtrlC;
    case ssV: return kbCtrlV;
    default: return kbNoKey;
  }
}

TKeyAction Deliver(std::uint16_t keyCode) {
  if (keyCode == kbNoKey) return {};
  return {TKeyAction::TKind::kKey, keyCode};
}

}  // namespace

TKeyAction MapKeyDown(std::int32_t sdlKey, std::uint16_t sdlModifiers, std::int32_t scancode) {
  const bool shift = sdlModifiers & smShift;
  const bool ctrl = sdlModifiers & smCtrl;
  const bool alt = sdlModifiers & smAlt;
  const bool other = sdlModifiers & (smGui | smAltGr);

  if (ctrl && !shift && !alt && !other)
    if (const std::uint16_t chord = ClipboardChord(scancode)) return Deliver(chord);

  if (const std::int32_t cursor = KeypadCursorKey(sdlKey)) {
    // With Num Lock on the keypad types digits, which arrive as text.
    if (sdlModifiers & smNumLock) return {};
    sdlKey = cursor;
  }
  const auto row =
      std::find_if(std::begin(kKeyTable), std::end(kKeyTable), [&](const TKeyRow& r) { return r.sdlKey == sdlKey; });
  if (row == std::end(kKeyTable) || other) return {};

  if (alt) {
    if (!ctrl && row->plain == kbEnter) return {TKeyAction::TKind::kToggleFullScreen, kbNoKey};
    return {};
  }
  if (ctrl) return Deliver(shift ? row->withCtrlShift : row->withCtrl);
  return Deliver(shift ? row->shifted : row->plain);
}

bool SuppressesTypedText(std::uint16_t sdlModifiers) {
  return (sdlModifiers & (smCtrl | smAlt)) && !(sdlModifiers & smAltGr);
}

std::string TypedCharacters(std::string_view utf8) {
  std::string typed = cp866::FromUtf8(utf8);
  std::erase_if(typed, [](char c) {
    const auto byte = static_cast<std::uint8_t>(c);
    return byte < 0x20 || byte == 0x7F;
  });
  return typed;
}

TLetterbox FitPicture(int areaWidth, int areaHeight) {
  if (areaWidth <= 0 || areaHeight <= 0) return {};
  const int scale = std::min(areaWidth / kScreenWidth, areaHeight / kScreenHeight);
  int width = kScreenWidth * scale;
  int height = kScreenHeight * scale;
  if (scale == 0) {
    // Shrink to the largest rectangle of the screen's aspect that fits.
    if (static_cast<long long>(areaWidth) * kScreenHeight <= static_cast<long long>(areaHeight) * kScreenWidth) {
      width = areaWidth;
      height = static_cast<int>(static_cast<long long>(areaWidth) * kScreenHeight / kScreenWidth);
    } else {
      height = areaHeight;
      width = static_cast<int>(static_cast<long long>(areaHeight) * kScreenWidth / kScreenHeight);
    }
    if (width <= 0 || height <= 0) return {};
  }
  const int left = (areaWidth - width) / 2;
  const int top = (areaHeight - height) / 2;
  return {scale, {left, top, left + width, top + height}};
}

std::optional<TPoint> AreaToScreen(TPoint areaPixel, const TLetterbox& letterbox) {
  if (!letterbox.picture.Contains(areaPixel)) return std::nullopt;
  return AreaToScreenClamped(areaPixel, letterbox);
}

TPoint AreaToScreenClamped(TPoint areaPixel, const TLetterbox& letterbox) {
  const TRect& picture = letterbox.picture;
  if (picture.Empty()) return {0, 0};
  const auto toScreen = [](int pixel, int first, int size, int screenSize) {
    const long long offset = std::clamp(pixel - first, 0, size - 1);
    return static_cast<int>(offset * screenSize / size);
  };
  return {toScreen(areaPixel.x, picture.a.x, picture.Width(), kScreenWidth),
          toScreen(areaPixel.y, picture.a.y, picture.Height(), kScreenHeight)};
}

int InitialWindowScale(int usableWidth, int usableHeight) {
  // Room for a title bar and borders that the usable area does not subtract.
  constexpr int kDecorationWidth = 16;
  constexpr int kDecorationHeight = 48;
  const int scale =
      std::min((usableWidth - kDecorationWidth) / kScreenWidth, (usableHeight - kDecorationHeight) / kScreenHeight);
  return std::max(scale, 1);
}
