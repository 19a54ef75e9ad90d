#include <gtest/gtest.h>

#include "platform/cp866.h"
#include "toolkit/events.h"
#include "toolkit/sdl/sdl_input_mapping.h"

namespace {

using TKind = TKeyAction::TKind;

constexpr TKeyAction Key(std::uint16_t code) { return {TKind::kKey, code}; }
constexpr TKeyAction kNothing{};
constexpr TKeyAction kToggle{TKind::kToggleFullScreen, kbNoKey};

struct TKeyCase {
  const char* name;
  std::int32_t sdlKey;
  std::uint16_t modifiers;
  TKeyAction expected;
};

void ExpectMapped(const TKeyCase& c) {
  const TKeyAction got = MapKeyDown(c.sdlKey, c.modifiers);
  EXPECT_EQ(static_cast<int>(got.kind), static_cast<int>(c.expected.kind)) << c.name;
  EXPECT_EQ(got.keyCode, c.expected.keyCode) << c.name;
}

}  // namespace

TEST(SdlKeyMapping, PlainKeys) {
  const TKeyCase cases[] = {
      {"Return", skReturn, 0, Key(kbEnter)},
      {"keypad Enter", skKeypadEnter, 0, Key(kbEnter)},
      {"Esc", skEscape, 0, Key(kbEsc)},
      {"Tab", skTab, 0, Key(kbTab)},
      {"Backspace", skBackspace, 0, Key(kbBack)},
      {"Insert", skInsert, 0, Key(kbIns)},
      {"Delete", skDelete, 0, Key(kbDel)},
      {"Home", skHome, 0, Key(kbHome)},
      {"End", skEnd, 0, Key(kbEnd)},
      {"PgUp", skPageUp, 0, Key(kbPgUp)},
      {"PgDn", skPageDown, 0, Key(kbPgDn)},
      {"Up", skUp, 0, Key(kbUp)},
      {"Down", skDown, 0, Key(kbDown)},
      {"Left", skLeft, 0, Key(kbLeft)},
      {"Right", skRight, 0, Key(kbRight)},
      {"F1", skF1, 0, Key(kbF1)},
      {"F2", skF2, 0, Key(kbF2)},
      {"F3", skF3, 0, Key(kbF3)},
      {"F4", skF4, 0, Key(kbF4)},
      {"F5", skF5, 0, Key(kbF5)},
      {"F6", skF6, 0, Key(kbF6)},
      {"F7", skF7, 0, Key(kbF7)},
      {"F8", skF8, 0, Key(kbF8)},
      {"F9", skF9, 0, Key(kbF9)},
      {"F10", skF10, 0, Key(kbF10)},
      {"F11", skF11, 0, Key(kbF11)},
      {"F12", skF12, 0, Key(kbF12)},
      // Caps Lock and Num Lock are states, not chords.
      {"Enter with Caps Lock", skReturn, smCapsLock, Key(kbEnter)},
      {"Left with Num Lock", skLeft, smNumLock, Key(kbLeft)},
  };
  for (const auto& c : cases) ExpectMapped(c);
}

TEST(SdlKeyMapping, ShiftedKeys) {
  const TKeyCase cases[] = {
      {"Shift+Tab", skTab, smLeftShift, Key(kbShiftTab)},
      {"right Shift+Tab", skTab, smRightShift, Key(kbShiftTab)},
      {"Shift+Left", skLeft, smLeftShift, Key(kbShiftLeft)},
      {"Shift+Right", skRight, smRightShift, Key(kbShiftRight)},
      {"Shift+Home", skHome, smLeftShift, Key(kbShiftHome)},
      {"Shift+End", skEnd, smLeftShift, Key(kbShiftEnd)},
      {"Shift+F3", skF3, smLeftShift, Key(kbShiftF3)},
      {"Shift+Up", skUp, smLeftShift, Key(kbShiftUp)},
      {"Shift+Down", skDown, smLeftShift, Key(kbShiftDown)},
      {"Shift+Insert", skInsert, smLeftShift, Key(kbShiftIns)},
      {"Shift+Delete", skDelete, smLeftShift, Key(kbShiftDel)},
      {"Shift+keypad 0 without Num Lock", skKeypad0, smLeftShift, Key(kbShiftIns)},
      // Shift does not change these.
      {"Shift+Enter", skReturn, smLeftShift, Key(kbEnter)},
      {"Shift+Esc", skEscape, smLeftShift, Key(kbEsc)},
      {"Shift+Backspace", skBackspace, smLeftShift, Key(kbBack)},
      {"Shift+PgUp", skPageUp, smLeftShift, Key(kbPgUp)},
      {"Shift+PgDn", skPageDown, smLeftShift, Key(kbPgDn)},
      // Shifted keys the toolkit has no code for.
      {"Shift+F1", skF1, smLeftShift, kNothing},
      {"Shift+F10", skF10, smLeftShift, kNothing},
  };
  for (const auto& c : cases) ExpectMapped(c);
}

TEST(SdlKeyMapping, CtrlAndAltChords) {
  const TKeyCase cases[] = {
      {"Ctrl+Left", skLeft, smLeftCtrl, Key(kbCtrlLeft)},
      {"Ctrl+Right", skRight, smRightCtrl, Key(kbCtrlRight)},
      {"Ctrl+PgUp", skPageUp, smLeftCtrl, Key(kbCtrlPgUp)},
      {"Ctrl+PgDn", skPageDown, smLeftCtrl, Key(kbCtrlPgDn)},
      {"Ctrl+Up", skUp, smLeftCtrl, Key(kbCtrlUp)},
      {"Ctrl+Down", skDown, smRightCtrl, Key(kbCtrlDown)},
      {"Ctrl+Enter", skReturn, smLeftCtrl, kNothing},
      {"Ctrl+Home", skHome, smLeftCtrl, kNothing},
      {"Ctrl+F3", skF3, smLeftCtrl, kNothing},
      {"Ctrl+Shift+Left", skLeft, smLeftCtrl | smLeftShift, Key(kbCtrlShiftLeft)},
      {"Ctrl+Shift+Right", skRight, smRightCtrl | smLeftShift, Key(kbCtrlShiftRight)},
      {"Ctrl+Shift+PgUp", skPageUp, smLeftCtrl | smLeftShift, kNothing},
      {"Ctrl+Insert", skInsert, smLeftCtrl, Key(kbCtrlIns)},
      {"Ctrl+Delete", skDelete, smLeftCtrl, kNothing},
      {"Alt+Enter", skReturn, smLeftAlt, kToggle},
      {"right Alt+Enter", skReturn, smRightAlt, kToggle},
      {"Alt+keypad Enter", skKeypadEnter, smLeftAlt, kToggle},
      {"Alt+Shift+Enter", skReturn, smLeftAlt | smLeftShift, kToggle},
      {"Ctrl+Alt+Enter", skReturn, smLeftAlt | smLeftCtrl, kNothing},
      {"Alt+Left", skLeft, smLeftAlt, kNothing},
      {"Alt+F3", skF3, smLeftAlt, kNothing},
      {"Alt+Esc", skEscape, smLeftAlt, kNothing},
      {"Super+Left", skLeft, smLeftGui, kNothing},
      {"AltGr+Enter", skReturn, smAltGr, kNothing},
  };
  for (const auto& c : cases) ExpectMapped(c);
}

TEST(SdlKeyMapping, KeypadFollowsNumLock) {
  const TKeyCase cases[] = {
      {"keypad 8", skKeypad8, 0, Key(kbUp)},
      {"keypad 2", skKeypad2, 0, Key(kbDown)},
      {"keypad 4", skKeypad4, 0, Key(kbLeft)},
      {"keypad 6", skKeypad6, 0, Key(kbRight)},
      {"keypad 7", skKeypad7, 0, Key(kbHome)},
      {"keypad 1", skKeypad1, 0, Key(kbEnd)},
      {"keypad 9", skKeypad9, 0, Key(kbPgUp)},
      {"keypad 3", skKeypad3, 0, Key(kbPgDn)},
      {"keypad 0", skKeypad0, 0, Key(kbIns)},
      {"keypad period", skKeypadPeriod, 0, Key(kbDel)},
      {"keypad 5", skKeypad5, 0, kNothing},
      {"Shift+keypad 4", skKeypad4, smLeftShift, Key(kbShiftLeft)},
      {"Ctrl+keypad 9", skKeypad9, smLeftCtrl, Key(kbCtrlPgUp)},
      // With Num Lock on the keypad types digits, which come as text.
      {"keypad 8, Num Lock", skKeypad8, smNumLock, kNothing},
      {"keypad period, Num Lock", skKeypadPeriod, smNumLock, kNothing},
      {"keypad Enter, Num Lock", skKeypadEnter, smNumLock, Key(kbEnter)},
  };
  for (const auto& c : cases) ExpectMapped(c);
}

// Ctrl+X, C and V are found by the key's place, so a Cyrillic layout (whose
// key values there are not Latin letters) cuts, copies and pastes as well.
TEST(SdlKeyMapping, ClipboardChordsGoByTheKeysPlace) {
  struct TChordCase {
    const char* name;
    std::int32_t sdlKey, scancode;
    std::uint16_t modifiers;
    TKeyAction expected;
  };
  const TChordCase cases[] = {
      {"Ctrl+X", 'x', ssX, smLeftCtrl, Key(kbCtrlX)},
      {"Ctrl+C", 'c', ssC, smRightCtrl, Key(kbCtrlC)},
      {"Ctrl+V", 'v', ssV, smLeftCtrl, Key(kbCtrlV)},
      {"Ctrl+V in a Cyrillic layout", 0x043C, ssV, smLeftCtrl, Key(kbCtrlV)},
      {"Ctrl+V with Num Lock and Caps Lock", 'v', ssV, smLeftCtrl | smNumLock | smCapsLock, Key(kbCtrlV)},
      {"V alone types", 'v', ssV, 0, kNothing},
      {"Shift+V types", 'v', ssV, smLeftShift, kNothing},
      {"Ctrl+Shift+V", 'v', ssV, smLeftCtrl | smLeftShift, kNothing},
      {"Ctrl+Alt+V", 'v', ssV, smLeftCtrl | smLeftAlt, kNothing},
      {"AltGr with Ctrl", 'v', ssV, smLeftCtrl | smAltGr, kNothing},
      {"Ctrl+A", 'a', 4, smLeftCtrl, kNothing},
  };
  for (const auto& c : cases) {
    const TKeyAction got = MapKeyDown(c.sdlKey, c.modifiers, c.scancode);
    EXPECT_EQ(static_cast<int>(got.kind), static_cast<int>(c.expected.kind)) << c.name;
    EXPECT_EQ(got.keyCode, c.expected.keyCode) << c.name;
  }
}

TEST(SdlKeyMapping, KeysThatTypeOrMeanNothingAreUnbound) {
  const TKeyCase cases[] = {
      {"letter a", 'a', 0, kNothing},
      {"digit 1", '1', 0, kNothing},
      {"space", ' ', 0, kNothing},
      {"Shift+a", 'a', smLeftShift, kNothing},
      {"Ctrl+a", 'a', smLeftCtrl, kNothing},
      {"Alt+x", 'x', smLeftAlt, kNothing},
      {"left Alt alone", (226 | (1 << 30)), smLeftAlt, kNothing},
      {"Print Screen", (70 | (1 << 30)), 0, kNothing},
      {"unknown", 0, 0, kNothing},
      {"negative", -1, 0, kNothing},
  };
  for (const auto& c : cases) ExpectMapped(c);
}

TEST(SdlKeyMapping, ChordsDropTheirText) {
  struct Case {
    const char* name;
    std::uint16_t modifiers;
    bool suppressed;
  } cases[] = {
      {"no modifier", 0, false},
      {"Shift", smLeftShift, false},
      {"Caps Lock", smCapsLock, false},
      {"Num Lock", smNumLock, false},
      {"Ctrl", smLeftCtrl, true},
      {"right Ctrl", smRightCtrl, true},
      {"Alt", smLeftAlt, true},
      {"Shift+Alt", smLeftShift | smLeftAlt, true},
      // AltGr types the third level of a layout, reported as right Alt too.
      {"AltGr", smAltGr, false},
      {"AltGr as right Alt", smAltGr | smRightAlt, false},
  };
  for (const auto& c : cases) EXPECT_EQ(SuppressesTypedText(c.modifiers), c.suppressed) << c.name;
}

TEST(SdlTypedText, ConvertsToCp866CharacterByCharacter) {
  struct Case {
    const char* name;
    const char* utf8;
    std::string expected;
  } cases[] = {
      {"ASCII", "abc 12", "abc 12"},
      {"Cyrillic", "Привет", std::string("Привет"_cp)},
      {"Yo and yo", "Ёё", std::string("Ёё"_cp)},
      {"Ukrainian letters cp866 has", "ЄєЇїЎў", std::string("ЄєЇїЎў"_cp)},
      {"box drawing and signs", "░╬№°", std::string("░╬№°"_cp)},
      {"no-break space", "\u00A0", "\xFF"},
      {"mixed with characters cp866 lacks", "a€bÿc😀д", "abc" + std::string("д"_cp)},
      {"only characters cp866 lacks", "€ß", ""},
      {"control characters", "a\tb\rc\x7F", "abc"},
      {"malformed UTF-8", "a\xD0", "a"},
      {"lone continuation byte", "\x80x", "x"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TypedCharacters(c.utf8), c.expected) << c.name;
}
