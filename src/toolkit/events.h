// Events: keys (a key code and the typed cp866 character), mouse, and commands
// with a 16-bit info word. Handling an event consumes it (ClearEvent).
#pragma once

#include <cstdint>

#include "toolkit/geometry.h"

enum : std::uint16_t {
  evNothing = 0x0000,
  evMouseDown = 0x0001,
  evMouseUp = 0x0002,
  evMouseMove = 0x0004,
  evMouseWheel = 0x0008,
  evKeyDown = 0x0010,
  evCommand = 0x0100,
  evMouse = evMouseDown | evMouseUp | evMouseMove | evMouseWheel,
};

// Key codes of the keys that type no character. A typed character arrives
// with KeyCode kbNoKey and its cp866 byte in CharCode.
enum : std::uint16_t {
  kbNoKey = 0,
  kbEnter,
  kbEsc,
  kbTab,
  kbShiftTab,
  kbBack,
  kbIns,
  kbDel,
  kbHome,
  kbEnd,
  kbPgUp,
  kbPgDn,
  kbUp,
  kbDown,
  kbLeft,
  kbRight,
  kbShiftLeft,
  kbShiftRight,
  kbShiftHome,
  kbShiftEnd,
  kbCtrlLeft,
  kbCtrlRight,
  kbCtrlPgUp,
  kbCtrlPgDn,
  kbF1,
  kbF2,
  kbF3,
  kbF4,
  kbF5,
  kbF6,
  kbF7,
  kbF8,
  kbF9,
  kbF10,
  kbF11,
  kbF12,
  kbShiftF3,
  kbAltEnter,
  kbCtrlUp,
  kbCtrlDown,
  // Selecting and the clipboard in the text fields.
  kbShiftUp,
  kbShiftDown,
  kbCtrlShiftLeft,
  kbCtrlShiftRight,
  kbCtrlX,
  kbCtrlC,
  kbCtrlV,
  kbShiftDel,
  kbCtrlIns,
  kbShiftIns,
  kbCtrlHome,
  kbCtrlEnd,
};

// A command: what a button, a menu item or a status-line entry sends, and
// what ends a modal run. Any 16-bit number names one; the toolkit's standard
// commands are named here, and a program names its own beside them as
// constants of this type (`inline constexpr TCommand cmMine{64100};`).
enum class TCommand : std::uint16_t {
  cmQuit = 1,
  cmClose = 4,
  cmHelp = 9,
  cmOK = 10,
  cmCancel = 11,
  cmYes = 12,
  cmNo = 13,
};
using enum TCommand;

enum : std::uint8_t { mbLeftButton = 0x01, mbRightButton = 0x02 };

struct TEvent {
  std::uint16_t What = evNothing;
  // evKeyDown
  std::uint16_t KeyCode = kbNoKey;
  std::uint8_t CharCode = 0;
  // The key repeats by itself while it is held down.
  bool Repeat = false;
  // evKeyDown: how many frames the screen had shown when the key was
  // pressed; a view that came on screen in a later frame was not yet seen.
  std::uint32_t Frame = 0;
  // evMouse*: the position in screen pixels
  TPoint Where;
  std::uint8_t Buttons = 0;
  bool DoubleClick = false;
  // evMouseWheel: notches turned, positive away from the user (to scroll up)
  int Wheel = 0;
  // evCommand
  TCommand Command{};
  std::uint16_t InfoWord = 0;

  static TEvent Key(std::uint16_t code, std::uint8_t ch = 0) {
    TEvent e;
    e.What = evKeyDown, e.KeyCode = code, e.CharCode = ch;
    return e;
  }
  static TEvent Char(std::uint8_t ch) { return Key(kbNoKey, ch); }
  static TEvent CommandEvent(TCommand code, std::uint16_t info = 0) {
    TEvent e;
    e.What = evCommand, e.Command = code, e.InfoWord = info;
    return e;
  }
  static TEvent Mouse(std::uint16_t what, TPoint where, std::uint8_t buttons = mbLeftButton) {
    TEvent e;
    e.What = what, e.Where = where, e.Buttons = buttons;
    return e;
  }
  static TEvent WheelEvent(TPoint where, int notches) {
    TEvent e = Mouse(evMouseWheel, where, 0);
    e.Wheel = notches;
    return e;
  }
  bool IsKey(std::uint16_t code) const { return What == evKeyDown && KeyCode == code; }
  bool IsCommand(TCommand code) const { return What == evCommand && Command == code; }
};

inline void ClearEvent(TEvent& event) { event.What = evNothing; }
