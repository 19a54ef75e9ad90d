// Selecting, word steps and the clipboard in the memo and the input line: a
// table of key sequences (and drags) with the text and the desktop clipboard
// they leave.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/cp866.h"
#include "support/toolkit_harness.h"
#include "toolkit/clipboard_text.h"
#include "toolkit/input_line.h"
#include "toolkit/memo.h"
#include "toolkit/program.h"
#include "toolkit/validator.h"
#include "toolkit/window.h"

using testing_support::TToolkitHarness;

namespace {

constexpr int kColumns = 20, kRows = 3;
// Fixed, because Cell computes mouse positions from these bounds and not from a live dialog.
constexpr TRect kDialogBounds{100, 50, 400, 250};
constexpr TPoint kFieldAt{10, 10};

enum class TField { Memo, Line };

// A dialog at a fixed place holding one memo (three rows of twenty
// characters, a buffer of `bufferSize` bytes) or one input line of at most
// `bufferSize` characters; Esc ends it.
class TFieldDialog : public TDialog {
 public:
  // Creates exactly one of the two fields and leaves the other pointer null, which is how Text()
  // knows which one to read. The dialog owns the field; the pointers are valid only as long as the
  // dialog. The widths add the field's own margins to twenty cells, so that the text area is
  // exactly kColumns wide.
  TFieldDialog(TField field, std::string text, std::size_t bufferSize) : TDialog(kDialogBounds, "Field") {
    const int width = 2 * TMemo::kTextMargin + kColumns * kCellWidth;
    if (field == TField::Memo) {
      memo = &Insert(std::make_unique<TMemo>(
          TRect{kFieldAt.X, kFieldAt.Y, kFieldAt.X + width, kFieldAt.Y + TMemo::kTopMargin + kRows * kCellHeight},
          bufferSize));
      memo->SetText(std::move(text));
    } else {
      line = &Insert(std::make_unique<TInputLine>(
          TRect{kFieldAt.X, kFieldAt.Y, kFieldAt.X + TInputLine::kTextInset + kColumns * kCellWidth, kFieldAt.Y + 16},
          bufferSize));
      line->SetText(std::move(text));
    }
  }
  const std::string& Text() const { return memo ? memo->Text() : line->Text(); }
  TMemo* memo = nullptr;
  TInputLine* line = nullptr;
};

// The screen pixel in the middle of character cell (column, row) of the
// field; the dialog is not centred, so this holds before it runs.
TPoint Cell(TField field, int column, int row = 0) {
  // Works from the outside in: dialog corner, border and title bar, field, then the cell. The menu
  // bar's height is added last because scripts use screen pixels, while the dialog's bounds start
  // below the bar.
  const TPoint client = kDialogBounds.A + TPoint{TWindow::kBorder, TWindow::kBorder + TWindow::kTitleBarHeight};
  const int left = field == TField::Memo ? TMemo::kTextMargin : TInputLine::kTextInset;
  const int top = field == TField::Memo ? TMemo::kTopMargin : 0;
  // The point lies only 2 pixels into the cell, near its left edge, and the cases count on the
  // cursor landing before that character: a click on cell 1 of "abcdef" and then "X" gives
  // "aXbcdef".
  return client + kFieldAt + TPoint{left + column * kCellWidth + 2, top + row * kCellHeight + 8} +
         TPoint{0, kMenuBarHeight};
}

// One row of a table: the state before, the steps, and the state expected after. The field's text
// is cp866 but the clipboard is UTF-8, so non-ASCII literals differ between the two.
struct TEditingCase {
  const char* name;
  TField field;
  std::string before;           // cp866
  std::string clipboardBefore;  // UTF-8, as the desktop holds it
  TUiScript steps;
  std::string after;           // cp866
  std::string clipboardAfter;  // UTF-8
  // Comes last and has a default, so that cases can leave it out.
  std::size_t bufferSize = 1024;
};

// Runs each case in a fresh dialog and harness, so no text or clipboard carries over. Esc is
// appended here, so cases must not end the dialog themselves. The scripts are moved out, which is
// why the vector is not const and can be run only once.
void RunCases(std::vector<TEditingCase>& cases) {
  for (auto& c : cases) {
    TFieldDialog dialog(c.field, c.before, c.bufferSize);
    TToolkitHarness h(std::move(c.steps.Key(kbEsc)));
    // The clipboard belongs to the harness's backend, so it is filled after the harness exists and
    // before Exec starts the script.
    h.backend.SetDesktopClipboard(c.clipboardBefore);
    EXPECT_EQ(h.Exec(dialog), cmCancel) << c.name;
    EXPECT_EQ(dialog.Text(), c.after) << c.name;
    EXPECT_EQ(h.backend.DesktopClipboard(), c.clipboardAfter) << c.name;
  }
}

// Returns the script by value, so a case can chain further steps such as Type onto it. The
// sequences assume that the cursor starts at the beginning of the text.
TUiScript Keys(std::initializer_list<std::uint16_t> keys) {
  TUiScript s;
  for (const std::uint16_t key : keys) s.Key(key);
  return s;
}

}  // namespace

TEST(TextEditing, MemoSelectionAndClipboardKeys) {
  const auto M = TField::Memo;
  std::vector<TEditingCase> cases;
  cases.push_back(
      {"Shift+Right selects, typing replaces", M, "abcd", "", Keys({kbShiftRight, kbShiftRight}).Type("X"), "Xcd", ""});
  // Backspace removes the selected "bc" and nothing more; the "a" before it stays.
  cases.push_back(
      {"Shift+End then Backspace", M, "abc\r\ndef", "", Keys({kbRight, kbShiftEnd, kbBack}), "a\r\ndef", ""});
  // Goes from the start of one line to the start of the next, so CR and LF are both selected and
  // no empty line remains.
  cases.push_back(
      {"Shift+Down takes the line break along", M, "abc\r\ndef", "", Keys({kbShiftDown, kbDel}), "def", ""});
  // From column 3 of the last line the cursor goes to column 3 of the first, its end. What is
  // selected is the line break and "def".
  cases.push_back({"Shift+Up from the end", M, "abc\r\ndef", "", Keys({kbCtrlPgDn, kbShiftUp, kbDel}), "abc", ""});
  cases.push_back({"Shift+Home then Del", M, "abc", "", Keys({kbEnd, kbLeft, kbShiftHome, kbDel}), "c", ""});
  // The cursor moves on from where it stood, from 2 to 3; it does not merely drop to the edge of
  // the selection.
  cases.push_back({"a plain cursor key moves on and ends the selection", M, "abcd", "",
                   Keys({kbShiftRight, kbShiftRight, kbRight}).Type("X"), "abcXd", ""});
  // A word step takes the blank after the word along, hence "one " with its space.
  cases.push_back(
      {"Ctrl+C copies, text unchanged", M, "one two", "", Keys({kbCtrlShiftRight, kbCtrlC}), "one two", "one "});
  cases.push_back(
      {"Ctrl+Ins copies as well", M, "one two", "old", Keys({kbShiftRight, kbShiftRight, kbCtrlIns}), "one two", "on"});
  // Both keys are tried in turn; neither may overwrite the clipboard with an empty text.
  cases.push_back(
      {"copy with nothing selected keeps the clipboard", M, "abc", "old", Keys({kbCtrlC, kbCtrlX}), "abc", "old"});
  // Three steps select "b", the line break and "c": CR LF counts as one step of the cursor,
  // although it is two bytes.
  cases.push_back({"Ctrl+X cuts a line break as a line feed", M, "ab\r\ncd", "",
                   Keys({kbRight, kbShiftRight, kbShiftRight, kbShiftRight, kbCtrlX}), "ad", "b\nc"});
  cases.push_back({"Shift+Del cuts", M, "abc", "", Keys({kbShiftRight, kbShiftDel}), "bc", "a"});
  cases.push_back({"Ctrl+V pastes at the cursor", M, "ab", "XY", Keys({kbRight, kbCtrlV}), "aXYb", "XY"});
  cases.push_back({"Shift+Ins pastes over the selection", M, "abc", "Z", Keys({kbShiftRight, kbShiftRight, kbShiftIns}),
                   "Zc", "Z"});
  // The three forms of line break are all normalised in the memo, while the clipboard keeps what
  // it had.
  cases.push_back(
      {"pasted line feeds become CR LF", M, "", "a\nb\r\nc\rd", Keys({kbCtrlV}), "a\r\nb\r\nc\r\nd", "a\nb\r\nc\rd"});
  // "\xFE" stands in a literal of its own because the "5" after it is a hex digit and would join
  // the escape.
  cases.push_back({"pasted Cyrillic becomes cp866, what cp866 lacks becomes the unknown sign", M, "", "Ёж €5 → x",
                   Keys({kbCtrlV}), std::string("Ёж "_cp) + "\xFE" + "5 \xFE x", "Ёж €5 → x"});
  cases.push_back({"pasted typographic characters become their nearest forms", M, "", "«Ёж» — „x“…\u00a0",
                   Keys({kbCtrlV}), std::string("\"Ёж\" - \"x\"... "_cp), "«Ёж» — „x“…\u00a0"});
  cases.push_back({"a pasted tab is a space, other control characters are dropped", M, "",
                   "a\tb\x07"
                   "c",
                   Keys({kbCtrlV}), "a bc",
                   "a\tb\x07"
                   "c"});
  cases.push_back({"copied cp866 reaches the desktop as UTF-8", M, std::string("Ура!"_cp), "",
                   Keys({kbShiftEnd, kbCtrlC}), std::string("Ура!"_cp), "Ура!"});
  // After the cut "two" is left; a typed space and the paste at the end make "two one ", with the
  // space that was cut along with the word.
  cases.push_back({"cut and paste moves a word", M, "one two", "",
                   Keys({kbCtrlShiftRight, kbCtrlX, kbCtrlPgDn}).Type(" ").Key(kbCtrlV), "two one ", "one "});
  // The typed "X" shows that the selection survived: it replaces the "a" instead of going in
  // beside it.
  cases.push_back({"paste with an empty clipboard keeps the selection", M, "abc", "",
                   Keys({kbShiftRight, kbCtrlV}).Type("X"), "Xbc", ""});
  RunCases(cases);
}

// The text may fill the buffer to its last byte: 1020 bytes in a buffer of 1024 leave room for
// four more.
TEST(TextEditing, MemoPasteStopsAtTheBuffer) {
  const auto M = TField::Memo;
  std::vector<TEditingCase> cases;
  cases.push_back({"cut to the room left", M, std::string(1020, 'a'), "bcdefgh", Keys({kbCtrlPgDn, kbCtrlV}),
                   std::string(1020, 'a') + "bcde", "bcdefgh"});
  // After "bc" one byte is free, but a break needs two. The paste stops there, and the "d" is not
  // pulled forward into the free byte.
  cases.push_back({"a line break that does not fit whole is left out", M, std::string(1021, 'a'), "bc\nd",
                   Keys({kbCtrlPgDn, kbCtrlV}), std::string(1021, 'a') + "bc", "bc\nd"});
  // One byte less at the start: "bc" and CR LF fill the buffer exactly, and the "d" is left out.
  cases.push_back({"a line break that fits whole goes in", M, std::string(1020, 'a'), "bc\nd",
                   Keys({kbCtrlPgDn, kbCtrlV}), std::string(1020, 'a') + "bc\r\n", "bc\nd"});
  // The memo is full, but replacing two selected bytes frees two, so "XY" goes in and "Z" does
  // not.
  cases.push_back({"a paste over a selection has the selection's room", M, std::string(1024, 'a'), "XYZ",
                   Keys({kbShiftRight, kbShiftRight, kbCtrlV}), "XY" + std::string(1022, 'a'), "XYZ"});
  cases.push_back(
      {"a full memo takes nothing", M, std::string(1024, 'a'), "XYZ", Keys({kbCtrlV}), std::string(1024, 'a'), "XYZ"});
  cases.push_back({"a small buffer", M, "", "0123456789", Keys({kbCtrlV}), "01234", "0123456789", 5});
  RunCases(cases);
}

// The typed "X" marks where the cursor ended up. Memo and input line must agree on everything in
// the loop; the line break cases are for the memo alone.
TEST(TextEditing, WordSteps) {
  const auto M = TField::Memo, L = TField::Line;
  std::vector<TEditingCase> cases;
  for (const TField field : {M, L}) {
    cases.push_back({"Ctrl+Right to the next word", field, "one  two three", "", Keys({kbCtrlRight}).Type("X"),
                     "one  Xtwo three", ""});
    cases.push_back({"Ctrl+Right twice", field, "one two three", "", Keys({kbCtrlRight, kbCtrlRight}).Type("X"),
                     "one two Xthree", ""});
    // The first step reaches "two", the second the end of the text, and the third has nowhere to
    // go.
    cases.push_back({"Ctrl+Right at the last word goes to the end", field, "one two", "",
                     Keys({kbCtrlRight, kbCtrlRight, kbCtrlRight}).Type("X"), "one twoX", ""});
    // Left first puts the cursor inside "two", so the word step must stop at that word's own start
    // and not go on to "one".
    cases.push_back({"Ctrl+Left to the start of the word", field, "one two", "",
                     Keys({kbEnd, kbLeft, kbCtrlLeft}).Type("X"), "one Xtwo", ""});
    cases.push_back({"Ctrl+Left over spaces to the word before", field, "one   two", "",
                     Keys({kbEnd, kbCtrlLeft, kbCtrlLeft}).Type("X"), "Xone   two", ""});
    cases.push_back({"Ctrl+Shift+Left selects a word", field, "one two", "", Keys({kbEnd, kbCtrlShiftLeft, kbCtrlX}),
                     "one ", "two"});
  }
  cases.push_back(
      {"Ctrl+Right crosses a line break", M, "one\r\ntwo", "", Keys({kbCtrlRight}).Type("X"), "one\r\nXtwo", ""});
  cases.push_back(
      {"Ctrl+Left crosses a line break", M, "one\r\ntwo", "", Keys({kbDown, kbCtrlLeft}).Type("X"), "Xone\r\ntwo", ""});
  RunCases(cases);
}

// The same keys in an input line. It has a single row, so a pasted text ends at its first line
// break, while the clipboard keeps the whole.
TEST(TextEditing, InputLineClipboard) {
  const auto L = TField::Line;
  std::vector<TEditingCase> cases;
  cases.push_back({"Ctrl+C copies the selection", L, std::string("Москва"_cp), "",
                   Keys({kbShiftRight, kbShiftRight, kbShiftRight, kbCtrlC}), std::string("Москва"_cp), "Мос"});
  cases.push_back({"Ctrl+X cuts", L, "abc", "", Keys({kbShiftEnd, kbCtrlX}), "", "abc"});
  // Cutting "a" leaves "bc", and the paste at the end gives "bca".
  cases.push_back({"Shift+Del cuts, Shift+Ins pastes", L, "abc", "",
                   Keys({kbShiftRight, kbShiftDel, kbEnd, kbShiftIns}), "bca", "a"});
  cases.push_back(
      {"Ctrl+V pastes the first line only", L, "", "first\nsecond", Keys({kbCtrlV}), "first", "first\nsecond"});
  cases.push_back({"Ctrl+V replaces the selection", L, "abc", "XY", Keys({kbShiftRight, kbCtrlV}), "XYbc", "XY"});
  cases.push_back({"Ctrl+Ins copies", L, "abc", "", Keys({kbShiftEnd, kbCtrlIns}), "abc", "abc"});
  // The last argument is the line's maximum length: "ab" leaves room for three of the six
  // characters.
  cases.push_back(
      {"a paste stops at the maximum length", L, "ab", "cdefgh", Keys({kbEnd, kbCtrlV}), "abcde", "cdefgh", 5});
  cases.push_back({"what cp866 lacks becomes the unknown sign", L, "", "a€b", Keys({kbCtrlV}),
                   "a\xFE"
                   "b",
                   "a€b"});
  cases.push_back({"a pasted dash and quotes become - and \"", L, "", "«a»–b", Keys({kbCtrlV}), "\"a\"-b", "«a»–b"});
  RunCases(cases);
}

TEST(TextEditing, PasteGoesThroughTheValidatorAndTheLinesOwnTyping) {
  // A digits-only line keeps the digits of a pasted text.
  {
    // The limit of 5 applies to what the validator lets through, not to the raw text: cutting "1a2
    // b3" to five characters first would lose the "3".
    TFieldDialog dialog(TField::Line, "", 5);
    dialog.line->SetValidator(std::make_unique<TFilterValidator>("0123456789"));
    TToolkitHarness h(TUiScript().Key(kbCtrlV).Key(kbEsc));
    h.backend.SetDesktopClipboard("1a2 b3");
    h.Exec(dialog);
    EXPECT_EQ(dialog.line->Text(), "123");
  }
  // A line that upper-cases what is typed upper-cases what is pasted, and a
  // line that conceals its text copies what it shows.
  class TShoutingLine : public TInputLine {
   public:
    using TInputLine::TInputLine;
    // Changes the event before the base class sees it. The pasted text turning into capitals shows
    // that a paste goes through this handler as typed characters do. Only events without a key
    // code are touched.
    void HandleEvent(TEvent& event) override {
      if (event.What == evKeyDown && event.KeyCode == kbNoKey && event.CharCode >= 'a' && event.CharCode <= 'z')
        event.CharCode = static_cast<std::uint8_t>(event.CharCode - 'a' + 'A');
      TInputLine::HandleEvent(event);
    }

   protected:
    // Has as many characters as the text, so positions in the one fit the other.
    std::string DisplayText() const override { return std::string(Text().size(), '*'); }
  };
  TDialog dialog(kDialogBounds, "Field");
  auto& line = dialog.Insert(std::make_unique<TShoutingLine>(TRect{10, 10, 170, 26}, 10));
  // After the paste the cursor stands behind the text, so Shift+Home selects all of it for the
  // copy.
  TToolkitHarness h(TUiScript().Key(kbCtrlV).Key(kbShiftHome).Key(kbCtrlC).Key(kbEsc));
  h.backend.SetDesktopClipboard("secret");
  h.Exec(dialog);
  EXPECT_EQ(line.Text(), "SECRET");
  // The copy takes the shown text, so the concealed characters do not reach the desktop.
  EXPECT_EQ(h.backend.DesktopClipboard(), "******");
}

TEST(TextEditing, MouseDragSelects) {
  const auto M = TField::Memo, L = TField::Line;
  std::vector<TEditingCase> cases;
  // Pressing before "b" and letting go before "e" selects cells 1 to 3, with the end exclusive.
  // The move in between must only extend the selection.
  cases.push_back({"a drag right in a memo", M, "abcdef", "",
                   TUiScript()
                       .Press(Cell(M, 1))
                       .Move(Cell(M, 2), mbLeftButton)
                       .Move(Cell(M, 4), mbLeftButton)
                       .Release(Cell(M, 4))
                       .Key(kbCtrlX),
                   "aef", "bcd"});
  // Starts before "e" and goes back to before "c", so the selection runs against the direction of
  // the text and holds the break as well.
  cases.push_back(
      {"a drag back and over a line break", M, "abc\r\ndef", "",
       TUiScript().Press(Cell(M, 1, 1)).Move(Cell(M, 2, 0), mbLeftButton).Release(Cell(M, 2, 0)).Key(kbCtrlX),
       "ab"
       "ef",
       "c\nd"});
  // The cut finds nothing selected, and "X" shows that the cursor stayed where the click had put
  // it.
  cases.push_back({"moving without the button selects nothing", M, "abcdef", "",
                   TUiScript().Click(Cell(M, 1)).Move(Cell(M, 4)).Key(kbCtrlX).Type("X"), "aXbcdef", ""});
  // Had the first selection survived the click, typing would have replaced "abc".
  cases.push_back(
      {"a click after a drag starts afresh", M, "abcdef", "",
       TUiScript().Press(Cell(M, 0)).Move(Cell(M, 3), mbLeftButton).Release(Cell(M, 3)).Click(Cell(M, 5)).Type("X"),
       "abcdeXf", ""});
  cases.push_back({"a drag in an input line", L, "abcdef", "",
                   TUiScript().Press(Cell(L, 4)).Move(Cell(L, 1), mbLeftButton).Release(Cell(L, 1)).Key(kbCtrlC),
                   "abcdef", "bcd"});
  // Cell 15 lies far behind the three characters; the position is pinned to the end, so "bc" is
  // selected and replaced.
  cases.push_back({"a drag past the line's end", L, "abc", "",
                   TUiScript().Press(Cell(L, 1)).Move(Cell(L, 15), mbLeftButton).Release(Cell(L, 15)).Type("X"), "aX",
                   ""});
  RunCases(cases);
}

// The two sizes lie on either side of the limit: 1023 bytes leave one free, 1024 leave none.
TEST(TextEditing, AFullMemoSaysSo) {
  for (const std::size_t size : {std::size_t{1023}, std::size_t{1024}}) {
    TFieldDialog dialog(TField::Memo, std::string(size, 'a'), 1024);
    bool shown = false;
    TToolkitHarness h(TUiScript()
                          .Check([&](const TUiScreen& screen) {
                            shown = screen.Shows("Места больше нет");
                            const auto folder = std::filesystem::path(ZUNTA_BINARY_DIR) / "pictures";
                            // The folder has to exist before the picture is saved into it.
                            std::filesystem::create_directories(folder);
                            EXPECT_TRUE(screen.SavePng(folder / ("memo_" + std::to_string(size) + ".png")));
                          })
                          .Key(kbEsc));
    h.Exec(dialog);
    EXPECT_EQ(shown, size == 1024) << size;
  }
  // Filling the last byte brings the sign, deleting one takes it away.
  TFieldDialog dialog(TField::Memo, std::string(1023, 'a'), 1024);
  std::vector<bool> shown;
  // Used at two points of one script. Collecting the answers in order also shows that both checks
  // ran.
  const auto note = [&](const TUiScreen& screen) { shown.push_back(screen.Shows("Места больше нет")); };
  TToolkitHarness h(TUiScript().Type("b").Check(note).Key(kbBack).Check(note).Key(kbEsc));
  h.Exec(dialog);
  EXPECT_EQ(shown, (std::vector<bool>{true, false}));
}

// Tests the two conversions directly, without a dialog. They are not exact opposites: a lone CR
// leaves the program as LF, and LF comes back as CR LF.
TEST(ClipboardText, ConversionsBetweenTheDesktopAndTheProgram) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string program;
  };
  // A character cp866 lacks gives one sign however many UTF-8 bytes it takes. The last case passes
  // its length, 6, because the zero byte would otherwise end the literal.
  const Case toProgram[] = {
      {"ASCII", "abc", "abc"},
      {"Cyrillic and box drawing", "Ёлка ═", std::string("Ёлка ═"_cp)},
      {"LF, CR LF and CR each become CR LF", "a\nb\r\nc\rd\n", "a\r\nb\r\nc\r\nd\r\n"},
      {"two line feeds are two breaks", "a\n\nb", "a\r\n\r\nb"},
      {"characters cp866 lacks become the unknown sign", "€ → 😀", "\xFE \xFE \xFE"},
      {"typographic characters become their nearest forms", "«a» „b“ ”c” — – …\u00a0", "\"a\" \"b\" \"c\" - - ... "},
      {"malformed UTF-8 becomes the unknown sign",
       std::string("a\xFF"
                   "b"),
       "a\xFE"
       "b"},
      {"a tab becomes a space", "a\tb", "a b"},
      {"other control characters are dropped",
       std::string("a\x01\x7F"
                   "b\0c",
                   6),
       "abc"},
  };
  for (const auto& c : toProgram) EXPECT_EQ(ClipboardToProgram(c.utf8), c.program) << c.name;
  // The fields keep their order, so here the expected text stands before the input.
  const Case fromProgram[] = {
      {"ASCII", "abc", "abc"},
      {"Cyrillic", "Ёж", std::string("Ёж"_cp)},
      {"CR LF becomes LF", "a\nb\n", "a\r\nb\r\n"},
      {"a lone CR becomes LF", "a\nb", "a\rb"},
  };
  for (const auto& c : fromProgram) EXPECT_EQ(ClipboardFromProgram(c.program), c.utf8) << c.name;
}
