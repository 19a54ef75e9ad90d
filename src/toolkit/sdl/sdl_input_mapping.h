// What the SDL window's input means to the toolkit, kept free of SDL itself so
// it can be tested on its own: key presses to key codes, typed UTF-8 text to
// cp866 characters, and the placement of the 640 x 480 picture in a window of
// any size together with the way back from window pixels to screen pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/geometry.h"

// The SDL key values (SDL_Keycode) the mapping knows, with SDL's own numbers;
// the SDL back-end checks at compile time that they agree with SDL's headers.
enum TSdlKey : std::int32_t {
  kSdlKeyBackspace = 8,
  kSdlKeyTab = 9,
  kSdlKeyReturn = 13,
  kSdlKeyEscape = 27,
  kSdlKeyDelete = 127,
  // Keys without a character carry their scancode with bit 30 set.
  kSdlKeyF1 = (58 | (1 << 30)),
  kSdlKeyF2,
  kSdlKeyF3,
  kSdlKeyF4,
  kSdlKeyF5,
  kSdlKeyF6,
  kSdlKeyF7,
  kSdlKeyF8,
  kSdlKeyF9,
  kSdlKeyF10,
  kSdlKeyF11,
  kSdlKeyF12,
  kSdlKeyInsert = (73 | (1 << 30)),
  kSdlKeyHome,
  kSdlKeyPageUp,
  kSdlKeyEnd = (77 | (1 << 30)),
  kSdlKeyPageDown,
  kSdlKeyRight,
  kSdlKeyLeft,
  kSdlKeyDown,
  kSdlKeyUp,
  kSdlKeyKeypadEnter = (88 | (1 << 30)),
  kSdlKeyKeypad1,
  kSdlKeyKeypad2,
  kSdlKeyKeypad3,
  kSdlKeyKeypad4,
  kSdlKeyKeypad5,
  kSdlKeyKeypad6,
  kSdlKeyKeypad7,
  kSdlKeyKeypad8,
  kSdlKeyKeypad9,
  kSdlKeyKeypad0,
  kSdlKeyKeypadPeriod,
};

// The SDL scancodes (SDL_Scancode) of the letters of the clipboard chords.
enum TSdlScancode : std::int32_t { kSdlScancodeC = 6, kSdlScancodeV = 25, kSdlScancodeX = 27 };

// The SDL modifier bits (SDL_Keymod), with SDL's own values.
enum TSdlModifier : std::uint16_t {
  kSdlModLeftShift = 0x0001,
  kSdlModRightShift = 0x0002,
  kSdlModLeftCtrl = 0x0040,
  kSdlModRightCtrl = 0x0080,
  kSdlModLeftAlt = 0x0100,
  kSdlModRightAlt = 0x0200,
  kSdlModLeftGui = 0x0400,
  kSdlModRightGui = 0x0800,
  kSdlModNumLock = 0x1000,
  kSdlModCapsLock = 0x2000,
  kSdlModAltGr = 0x4000,  // SDL's "mode" key
  kSdlModShift = kSdlModLeftShift | kSdlModRightShift,
  kSdlModCtrl = kSdlModLeftCtrl | kSdlModRightCtrl,
  kSdlModAlt = kSdlModLeftAlt | kSdlModRightAlt,
  kSdlModGui = kSdlModLeftGui | kSdlModRightGui,
};

// What one key press asks for.
struct TKeyAction {
  enum class TKind : std::uint8_t {
    kNothing,           // an unbound key (typed characters come as text)
    kKey,               // deliver KeyCode to the program
    kToggleFullScreen,  // Alt+Enter: handled by the window, never delivered
  };
  TKind Kind = TKind::kNothing;
  std::uint16_t KeyCode = 0;
  friend constexpr bool operator==(const TKeyAction&, const TKeyAction&) = default;
};

// The toolkit meaning of a key-down with the modifiers held. Shift distinguishes
// Tab, Left, Right, Up, Down, Home, End, Ins, Del and F3 and is ignored by
// Enter, Esc, Backspace and the page keys; Ctrl only goes with Left, Right,
// PgUp, PgDn and Ins, Ctrl+Shift with Left and Right, and Ctrl alone with the
// keys at the places of X, C and V (`scancode`, whatever the layout); Alt
// only with Enter. With Num Lock off the keypad digits are the cursor keys
// printed on them. Everything else is unbound.
TKeyAction MapKeyDown(std::int32_t sdlKey, std::uint16_t sdlModifiers, std::int32_t scancode = 0);

// Whether the text that a key-down with these modifiers may produce is a
// command chord rather than typing (Ctrl or Alt without AltGr), so is dropped.
bool SuppressesTypedText(std::uint16_t sdlModifiers);

// The cp866 characters of typed UTF-8 text, in order: a character cp866
// lacks becomes its nearest form or the unknown sign (cp866::AppendEntered);
// control characters are left out.
std::string TypedCharacters(std::string_view utf8);

// Where the picture goes in a drawing area of the given size: enlarged by the
// largest whole factor that fits, centred, black margins around. In an area
// smaller than 640 x 480 it is shrunk to the largest rectangle of the same
// aspect that fits (factor 0), so the whole picture stays visible.
struct TLetterbox {
  int Scale = 0;
  TRect Picture;  // in area pixels; empty for an empty area
  friend constexpr bool operator==(const TLetterbox&, const TLetterbox&) = default;
};
TLetterbox FitPicture(int areaWidth, int areaHeight);

// The screen pixel shown at an area pixel, or nothing in the margins.
std::optional<TPoint> AreaToScreen(TPoint areaPixel, const TLetterbox& letterbox);
// The screen pixel nearest to an area pixel, margins included: used for a
// drag or a release that ends outside the picture.
TPoint AreaToScreenClamped(TPoint areaPixel, const TLetterbox& letterbox);

// The whole factor for the first window size (at least 1) that fits a usable
// desktop of the given size, leaving room for the window's decorations.
int InitialWindowScale(int usableWidth, int usableHeight);
