/*
 * Checks the translation from SDL's keyboard input to the toolkit's own events, without opening a
 * window. MapKeyDown turns a key value, its modifiers and optionally its scancode into an action:
 * a toolkit key code, a switch of full screen, or nothing. Keys that type characters map to
 * nothing because their characters arrive separately as text. That text has its own two functions
 * here: SuppressesTypedText decides from the modifiers whether it is dropped, and TypedCharacters
 * converts it from UTF-8 to cp866. Each test is a table of named rows, and the name is printed
 * when a row fails.
 */
#include <gtest/gtest.h>

#include "platform/cp866.h"
#include "toolkit/events.h"
#include "toolkit/sdl/sdl_input_mapping.h"

namespace {

using TKind = TKeyAction::TKind;

constexpr TKeyAction Key(std::uint16_t code) { return {TKind::kKey, code}; }
// A default-constructed action means that the key is not bound, so its kind and key code are what
// unbound rows are compared with.
constexpr TKeyAction kNothing{};
// Carries kbNoKey because the key code is compared for this kind too; switching full screen must
// not also deliver an Enter.
constexpr TKeyAction kToggle{TKind::kToggleFullScreen, kbNoKey};

struct TKeyCase {
  const char* Name;
  std::int32_t SdlKey;
  std::uint16_t Modifiers;
  TKeyAction Expected;
};

void ExpectMapped(const TKeyCase& c) {
  // No scancode is passed, so these tables cover what is decided by key value and modifiers alone.
  // The clipboard chords need the third argument and have a loop of their own.
  const TKeyAction got = MapKeyDown(c.SdlKey, c.Modifiers);
  // Compared as integers so that a failure prints readable numbers.
  EXPECT_EQ(static_cast<int>(got.Kind), static_cast<int>(c.Expected.Kind)) << c.Name;
  EXPECT_EQ(got.KeyCode, c.Expected.KeyCode) << c.Name;
}

}  // namespace

// Both Enter keys give the same code, so code that handles kbEnter need not tell them apart. The
// last two rows fail if the mapping compares the whole modifier word with zero instead of leaving
// the lock bits out.
TEST(SdlKeyMapping, PlainKeys) {
  const TKeyCase cases[] = {
      {"Return", kSdlKeyReturn, 0, Key(kbEnter)},
      {"keypad Enter", kSdlKeyKeypadEnter, 0, Key(kbEnter)},
      {"Esc", kSdlKeyEscape, 0, Key(kbEsc)},
      {"Tab", kSdlKeyTab, 0, Key(kbTab)},
      {"Backspace", kSdlKeyBackspace, 0, Key(kbBack)},
      {"Insert", kSdlKeyInsert, 0, Key(kbIns)},
      {"Delete", kSdlKeyDelete, 0, Key(kbDel)},
      {"Home", kSdlKeyHome, 0, Key(kbHome)},
      {"End", kSdlKeyEnd, 0, Key(kbEnd)},
      {"PgUp", kSdlKeyPageUp, 0, Key(kbPgUp)},
      {"PgDn", kSdlKeyPageDown, 0, Key(kbPgDn)},
      {"Up", kSdlKeyUp, 0, Key(kbUp)},
      {"Down", kSdlKeyDown, 0, Key(kbDown)},
      {"Left", kSdlKeyLeft, 0, Key(kbLeft)},
      {"Right", kSdlKeyRight, 0, Key(kbRight)},
      {"F1", kSdlKeyF1, 0, Key(kbF1)},
      {"F2", kSdlKeyF2, 0, Key(kbF2)},
      {"F3", kSdlKeyF3, 0, Key(kbF3)},
      {"F4", kSdlKeyF4, 0, Key(kbF4)},
      {"F5", kSdlKeyF5, 0, Key(kbF5)},
      {"F6", kSdlKeyF6, 0, Key(kbF6)},
      {"F7", kSdlKeyF7, 0, Key(kbF7)},
      {"F8", kSdlKeyF8, 0, Key(kbF8)},
      {"F9", kSdlKeyF9, 0, Key(kbF9)},
      {"F10", kSdlKeyF10, 0, Key(kbF10)},
      {"F11", kSdlKeyF11, 0, Key(kbF11)},
      {"F12", kSdlKeyF12, 0, Key(kbF12)},
      // Caps Lock and Num Lock are states, not chords.
      {"Enter with Caps Lock", kSdlKeyReturn, kSdlModCapsLock, Key(kbEnter)},
      {"Left with Num Lock", kSdlKeyLeft, kSdlModNumLock, Key(kbLeft)},
  };
  for (const auto& c : cases) ExpectMapped(c);
}

// Shift has three outcomes: a code of its own, the same code as without it, or nothing. Shift+F1
// must not fall back to F1, while Shift+Enter does stay Enter, so a new key has to be put into one
// of these groups on purpose. Either Shift key counts. Keypad 0 without Num Lock first becomes
// Insert and then takes the shifted code, kbShiftIns.
TEST(SdlKeyMapping, ShiftedKeys) {
  const TKeyCase cases[] = {
      {"Shift+Tab", kSdlKeyTab, kSdlModLeftShift, Key(kbShiftTab)},
      {"right Shift+Tab", kSdlKeyTab, kSdlModRightShift, Key(kbShiftTab)},
      {"Shift+Left", kSdlKeyLeft, kSdlModLeftShift, Key(kbShiftLeft)},
      {"Shift+Right", kSdlKeyRight, kSdlModRightShift, Key(kbShiftRight)},
      {"Shift+Home", kSdlKeyHome, kSdlModLeftShift, Key(kbShiftHome)},
      {"Shift+End", kSdlKeyEnd, kSdlModLeftShift, Key(kbShiftEnd)},
      {"Shift+F3", kSdlKeyF3, kSdlModLeftShift, Key(kbShiftF3)},
      {"Shift+Up", kSdlKeyUp, kSdlModLeftShift, Key(kbShiftUp)},
      {"Shift+Down", kSdlKeyDown, kSdlModLeftShift, Key(kbShiftDown)},
      {"Shift+Insert", kSdlKeyInsert, kSdlModLeftShift, Key(kbShiftIns)},
      {"Shift+Delete", kSdlKeyDelete, kSdlModLeftShift, Key(kbShiftDel)},
      {"Shift+keypad 0 without Num Lock", kSdlKeyKeypad0, kSdlModLeftShift, Key(kbShiftIns)},
      // Shift does not change these.
      {"Shift+Enter", kSdlKeyReturn, kSdlModLeftShift, Key(kbEnter)},
      {"Shift+Esc", kSdlKeyEscape, kSdlModLeftShift, Key(kbEsc)},
      {"Shift+Backspace", kSdlKeyBackspace, kSdlModLeftShift, Key(kbBack)},
      {"Shift+PgUp", kSdlKeyPageUp, kSdlModLeftShift, Key(kbPgUp)},
      {"Shift+PgDn", kSdlKeyPageDown, kSdlModLeftShift, Key(kbPgDn)},
      // Shifted keys the toolkit has no code for.
      {"Shift+F1", kSdlKeyF1, kSdlModLeftShift, kNothing},
      {"Shift+F10", kSdlKeyF10, kSdlModLeftShift, kNothing},
  };
  for (const auto& c : cases) ExpectMapped(c);
}

// Chords are matched as a whole and do not fall back to a simpler one: Ctrl+Home has a code, but
// Ctrl+Shift+Home gives nothing rather than kbCtrlHome. Alt with either Enter switches full
// screen, and an added Shift does not matter, but an added Ctrl stops it. AltGr does not count as
// Alt here, so AltGr+Enter gives nothing.
TEST(SdlKeyMapping, CtrlAndAltChords) {
  const TKeyCase cases[] = {
      {"Ctrl+Left", kSdlKeyLeft, kSdlModLeftCtrl, Key(kbCtrlLeft)},
      {"Ctrl+Right", kSdlKeyRight, kSdlModRightCtrl, Key(kbCtrlRight)},
      {"Ctrl+PgUp", kSdlKeyPageUp, kSdlModLeftCtrl, Key(kbCtrlPgUp)},
      {"Ctrl+PgDn", kSdlKeyPageDown, kSdlModLeftCtrl, Key(kbCtrlPgDn)},
      {"Ctrl+Up", kSdlKeyUp, kSdlModLeftCtrl, Key(kbCtrlUp)},
      {"Ctrl+Down", kSdlKeyDown, kSdlModRightCtrl, Key(kbCtrlDown)},
      {"Ctrl+Enter", kSdlKeyReturn, kSdlModLeftCtrl, kNothing},
      {"Ctrl+Home", kSdlKeyHome, kSdlModLeftCtrl, Key(kbCtrlHome)},
      {"Ctrl+End", kSdlKeyEnd, kSdlModRightCtrl, Key(kbCtrlEnd)},
      {"Ctrl+Shift+Home", kSdlKeyHome, kSdlModLeftCtrl | kSdlModLeftShift, kNothing},
      {"Ctrl+F3", kSdlKeyF3, kSdlModLeftCtrl, kNothing},
      {"Ctrl+Shift+Left", kSdlKeyLeft, kSdlModLeftCtrl | kSdlModLeftShift, Key(kbCtrlShiftLeft)},
      {"Ctrl+Shift+Right", kSdlKeyRight, kSdlModRightCtrl | kSdlModLeftShift, Key(kbCtrlShiftRight)},
      {"Ctrl+Shift+PgUp", kSdlKeyPageUp, kSdlModLeftCtrl | kSdlModLeftShift, kNothing},
      {"Ctrl+Insert", kSdlKeyInsert, kSdlModLeftCtrl, Key(kbCtrlIns)},
      {"Ctrl+Delete", kSdlKeyDelete, kSdlModLeftCtrl, kNothing},
      {"Alt+Enter", kSdlKeyReturn, kSdlModLeftAlt, kToggle},
      {"right Alt+Enter", kSdlKeyReturn, kSdlModRightAlt, kToggle},
      {"Alt+keypad Enter", kSdlKeyKeypadEnter, kSdlModLeftAlt, kToggle},
      {"Alt+Shift+Enter", kSdlKeyReturn, kSdlModLeftAlt | kSdlModLeftShift, kToggle},
      {"Ctrl+Alt+Enter", kSdlKeyReturn, kSdlModLeftAlt | kSdlModLeftCtrl, kNothing},
      {"Alt+Left", kSdlKeyLeft, kSdlModLeftAlt, kNothing},
      {"Alt+F3", kSdlKeyF3, kSdlModLeftAlt, kNothing},
      {"Alt+Esc", kSdlKeyEscape, kSdlModLeftAlt, kNothing},
      {"Super+Left", kSdlKeyLeft, kSdlModLeftGui, kNothing},
      {"AltGr+Enter", kSdlKeyReturn, kSdlModAltGr, kNothing},
  };
  for (const auto& c : cases) ExpectMapped(c);
}

// Without Num Lock a keypad key stands for its navigation key, and the modifiers then apply to
// that: keypad 4 is Left, so with Shift it is kbShiftLeft, and keypad 9 is PgUp, so with Ctrl it
// is kbCtrlPgUp. Keypad 5 has no such key. With Num Lock the digits and the period must give
// nothing, or one press would both move the cursor and type. Enter is the exception and works in
// both states.
TEST(SdlKeyMapping, KeypadFollowsNumLock) {
  const TKeyCase cases[] = {
      {"keypad 8", kSdlKeyKeypad8, 0, Key(kbUp)},
      {"keypad 2", kSdlKeyKeypad2, 0, Key(kbDown)},
      {"keypad 4", kSdlKeyKeypad4, 0, Key(kbLeft)},
      {"keypad 6", kSdlKeyKeypad6, 0, Key(kbRight)},
      {"keypad 7", kSdlKeyKeypad7, 0, Key(kbHome)},
      {"keypad 1", kSdlKeyKeypad1, 0, Key(kbEnd)},
      {"keypad 9", kSdlKeyKeypad9, 0, Key(kbPgUp)},
      {"keypad 3", kSdlKeyKeypad3, 0, Key(kbPgDn)},
      {"keypad 0", kSdlKeyKeypad0, 0, Key(kbIns)},
      {"keypad period", kSdlKeyKeypadPeriod, 0, Key(kbDel)},
      {"keypad 5", kSdlKeyKeypad5, 0, kNothing},
      {"Shift+keypad 4", kSdlKeyKeypad4, kSdlModLeftShift, Key(kbShiftLeft)},
      {"Ctrl+keypad 9", kSdlKeyKeypad9, kSdlModLeftCtrl, Key(kbCtrlPgUp)},
      // With Num Lock on the keypad types digits, which come as text.
      {"keypad 8, Num Lock", kSdlKeyKeypad8, kSdlModNumLock, kNothing},
      {"keypad period, Num Lock", kSdlKeyKeypadPeriod, kSdlModNumLock, kNothing},
      {"keypad Enter, Num Lock", kSdlKeyKeypadEnter, kSdlModNumLock, Key(kbEnter)},
  };
  for (const auto& c : cases) ExpectMapped(c);
}

// Ctrl+X, C and V are found by the key's place, so a Cyrillic layout (whose
// key values there are not Latin letters) cuts, copies and pastes as well.
TEST(SdlKeyMapping, ClipboardChordsGoByTheKeysPlace) {
  // Like TKeyCase with a scancode added, which names the physical key whatever the layout prints
  // on it.
  struct TChordCase {
    const char* Name;
    std::int32_t SdlKey, Scancode;
    std::uint16_t Modifiers;
    TKeyAction Expected;
  };
  // In the Cyrillic row the key value 0x043C is the letter м, which says nothing about V; the
  // scancode alone leads to kbCtrlV. The chord needs Ctrl without Shift, Alt or AltGr, while the
  // lock states are ignored. Ctrl+A shows that other letters with Ctrl stay unbound.
  const TChordCase cases[] = {
      {"Ctrl+X", 'x', kSdlScancodeX, kSdlModLeftCtrl, Key(kbCtrlX)},
      {"Ctrl+C", 'c', kSdlScancodeC, kSdlModRightCtrl, Key(kbCtrlC)},
      {"Ctrl+V", 'v', kSdlScancodeV, kSdlModLeftCtrl, Key(kbCtrlV)},
      {"Ctrl+V in a Cyrillic layout", 0x043C, kSdlScancodeV, kSdlModLeftCtrl, Key(kbCtrlV)},
      {"Ctrl+V with Num Lock and Caps Lock", 'v', kSdlScancodeV, kSdlModLeftCtrl | kSdlModNumLock | kSdlModCapsLock,
       Key(kbCtrlV)},
      {"V alone types", 'v', kSdlScancodeV, 0, kNothing},
      {"Shift+V types", 'v', kSdlScancodeV, kSdlModLeftShift, kNothing},
      {"Ctrl+Shift+V", 'v', kSdlScancodeV, kSdlModLeftCtrl | kSdlModLeftShift, kNothing},
      {"Ctrl+Alt+V", 'v', kSdlScancodeV, kSdlModLeftCtrl | kSdlModLeftAlt, kNothing},
      {"AltGr with Ctrl", 'v', kSdlScancodeV, kSdlModLeftCtrl | kSdlModAltGr, kNothing},
      {"Ctrl+A", 'a', 4, kSdlModLeftCtrl, kNothing},
  };
  for (const auto& c : cases) {
    const TKeyAction got = MapKeyDown(c.SdlKey, c.Modifiers, c.Scancode);
    EXPECT_EQ(static_cast<int>(got.Kind), static_cast<int>(c.Expected.Kind)) << c.Name;
    EXPECT_EQ(got.KeyCode, c.Expected.KeyCode) << c.Name;
  }
}

// Letters, digits and the space stay unbound with Ctrl or Alt as well when no scancode is given.
// SDL sets bit 30 in the values of keys that have no character, which is how the rows for left Alt
// and Print Screen are built. Zero and a negative value must come out as nothing too, so the
// lookup has to cope with any number.
TEST(SdlKeyMapping, KeysThatTypeOrMeanNothingAreUnbound) {
  const TKeyCase cases[] = {
      {"letter a", 'a', 0, kNothing},
      {"digit 1", '1', 0, kNothing},
      {"space", ' ', 0, kNothing},
      {"Shift+a", 'a', kSdlModLeftShift, kNothing},
      {"Ctrl+a", 'a', kSdlModLeftCtrl, kNothing},
      {"Alt+x", 'x', kSdlModLeftAlt, kNothing},
      {"left Alt alone", (226 | (1 << 30)), kSdlModLeftAlt, kNothing},
      {"Print Screen", (70 | (1 << 30)), 0, kNothing},
      {"unknown", 0, 0, kNothing},
      {"negative", -1, 0, kNothing},
  };
  for (const auto& c : cases) ExpectMapped(c);
}

// Ctrl or Alt marks a press as a command, so a character that comes with it is dropped. Shift and
// the locks merely change which character is typed, so the text is kept. AltGr has to be tested
// before Alt: in the last row both bits are set, and the text must still go through.
TEST(SdlKeyMapping, ChordsDropTheirText) {
  struct TCase {
    const char* Name;
    std::uint16_t Modifiers;
    bool Suppressed;
  } cases[] = {
      {"no modifier", 0, false},
      {"Shift", kSdlModLeftShift, false},
      {"Caps Lock", kSdlModCapsLock, false},
      {"Num Lock", kSdlModNumLock, false},
      {"Ctrl", kSdlModLeftCtrl, true},
      {"right Ctrl", kSdlModRightCtrl, true},
      {"Alt", kSdlModLeftAlt, true},
      {"Shift+Alt", kSdlModLeftShift | kSdlModLeftAlt, true},
      // AltGr types the third level of a layout, reported as right Alt too.
      {"AltGr", kSdlModAltGr, false},
      {"AltGr as right Alt", kSdlModAltGr | kSdlModRightAlt, false},
  };
  for (const auto& c : cases) EXPECT_EQ(SuppressesTypedText(c.Modifiers), c.Suppressed) << c.Name;
}

// A character cp866 lacks becomes one \xFE, however many UTF-8 bytes it took: the euro sign has
// three and the emoji four, yet each gives a single mark. Broken input is marked the same way,
// such as a lead byte at the end of the text or a continuation byte on its own, and the characters
// around it survive. Control characters vanish without a mark. The result can be longer in
// characters than the input, since the ellipsis becomes three dots.
TEST(SdlTypedText, ConvertsToCp866CharacterByCharacter) {
  struct TCase {
    const char* Name;
    const char* Utf8;
    // The expected text is in cp866 bytes. Literals with \xFE are split before a following letter
    // such as b or c, because a hex escape takes in every hex digit after it and "\xFEb" would be
    // read as one number.
    std::string Expected;
  } cases[] = {
      {"ASCII", "abc 12", "abc 12"},
      {"Cyrillic", "Привет", std::string("Привет"_cp)},
      {"Yo and yo", "Ёё", std::string("Ёё"_cp)},
      {"Ukrainian letters cp866 has", "ЄєЇїЎў", std::string("ЄєЇїЎў"_cp)},
      {"box drawing and signs", "░╬№°", std::string("░╬№°"_cp)},
      {"no-break space, typed as a blank", "\u00A0", " "},
      {"typographic quotes, dashes and the ellipsis", "«»„“”—–…", "\"\"\"\"\"--..."},
      {"mixed with characters cp866 lacks", "a€bÿc😀д",
       "a\xFE"
       "b\xFE"
       "c\xFE" +
           std::string("д"_cp)},
      {"only characters cp866 lacks", "€ß", "\xFE\xFE"},
      {"control characters", "a\tb\rc\x7F", "abc"},
      {"malformed UTF-8", "a\xD0", "a\xFE"},
      {"lone continuation byte", "\x80x", "\xFEx"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TypedCharacters(c.Utf8), c.Expected) << c.Name;
}
