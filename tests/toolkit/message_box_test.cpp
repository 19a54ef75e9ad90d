/*
 * Drives MessageBox with scripted keys, letters and clicks and checks the command it returns, then
 * how the box looks: title, buttons, focus, size and place. MessageBox blocks until the box is
 * closed, so each script must end in something that closes it, and what is shown has to be copied
 * from a check while the box is open. ShowAndLook does this for the layout tests; ButtonCentre
 * builds on it to find where to click. Texts go in as CP866 and are compared as UTF-8.
 */
#include "toolkit/message_box.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/cp866.h"
#include "support/toolkit_harness.h"
#include "text/formatter.h"
#include "toolkit/program.h"

using testing_support::TToolkitHarness;

namespace {

// The readback of the message box that `flags` shows, taken on its first
// frame; the box is then closed with Esc.
TViewInfo ShowAndLook(std::string_view text, std::uint16_t flags, std::vector<std::string>* lines = nullptr) {
  TViewInfo seen;
  TToolkitHarness h(TUiScript()
                        .Check([&](const TUiScreen& s) {
                          seen = s.Modal();
                          if (lines) *lines = s.TextLines();
                        })
                        .Key(kbEsc));
  // Esc answers cmCancel for whatever buttons `flags` asks for, so the helper works with every set
  // and tests this along the way.
  EXPECT_EQ(MessageBox(h.program, text, flags), cmCancel);
  return seen;
}

// Half the sum of the edges, rounded towards zero by the integer division; exact enough to hit a
// button.
TPoint CentreOf(const TRect& r) { return {(r.A.X + r.B.X) / 2, (r.A.Y + r.B.Y) / 2}; }

// Where the button titled `title` (UTF-8) of the box `flags` shows stands.
TPoint ButtonCentre(std::uint16_t flags, std::string_view title) {
  // Measures on a trial box of its own that is closed again before the point is returned. The
  // click is later made in a box with a longer text, so both boxes have to put the button over
  // this point.
  const TViewInfo box = ShowAndLook("Text", flags);
  const TViewInfo* button = FindView(box, "button", title);
  EXPECT_NE(button, nullptr) << title;
  return button ? CentreOf(button->Bounds) : TPoint{};
}

}  // namespace

TEST(MessageBox, ResultsOfEveryButtonSet) {
  struct Case {
    const char* name;
    std::uint16_t flags;
    // A function, so that the script is made when its case runs. The click cases open a trial box
    // to find their button, and that should not happen while the table is being filled.
    std::function<TUiScript()> script;
    TCommand expected;
  };
  // Flags combine a kind, a button set and, in some cases, mfLastIsDefault, which starts the focus
  // on the last button. With Yes/No that is No: Enter gives cmNo, Left and Enter give cmYes. Esc
  // gives cmCancel even where no Cancel button exists, so a caller asking Yes/No has to expect
  // three answers. A button's letter answers at once, wherever the focus is.
  const Case cases[] = {
      {"OK: Enter", mfWarning | mfOKButton, [] { return TUiScript().Key(kbEnter); }, cmOK},
      {"OK: Space", mfError | mfOKButton, [] { return TUiScript().Char(' '); }, cmOK},
      {"OK: Esc", mfInformation | mfOKButton, [] { return TUiScript().Key(kbEsc); }, cmCancel},
      {"OK: click", mfWarning | mfOKButton,
       [] { return TUiScript().Click(ButtonCentre(mfWarning | mfOKButton, "OK")); }, cmOK},

      {"OK/Cancel: Enter", mfConfirmation | mfOKCancel, [] { return TUiScript().Key(kbEnter); }, cmOK},
      {"OK/Cancel: Right, Enter", mfConfirmation | mfOKCancel, [] { return TUiScript().Key(kbRight).Key(kbEnter); },
       cmCancel},
      {"OK/Cancel: Tab, Enter", mfConfirmation | mfOKCancel, [] { return TUiScript().Key(kbTab).Key(kbEnter); },
       cmCancel},
      {"OK/Cancel: Left wraps to Cancel", mfConfirmation | mfOKCancel,
       [] { return TUiScript().Key(kbLeft).Key(kbEnter); }, cmCancel},
      {"OK/Cancel: Right twice is back on OK", mfConfirmation | mfOKCancel,
       [] { return TUiScript().Key(kbRight).Key(kbRight).Key(kbEnter); }, cmOK},
      {"OK/Cancel: Esc", mfConfirmation | mfOKCancel, [] { return TUiScript().Key(kbEsc); }, cmCancel},
      {"OK/Cancel: click Cancel", mfConfirmation | mfOKCancel,
       [] { return TUiScript().Click(ButtonCentre(mfConfirmation | mfOKCancel, "Отмена")); }, cmCancel},

      {"Yes/No: Enter", mfConfirmation | mfYesNo, [] { return TUiScript().Key(kbEnter); }, cmYes},
      {"Yes/No: Right, Enter", mfConfirmation | mfYesNo, [] { return TUiScript().Key(kbRight).Key(kbEnter); }, cmNo},
      {"Yes/No: Right, Left, Enter", mfConfirmation | mfYesNo,
       [] { return TUiScript().Key(kbRight).Key(kbLeft).Key(kbEnter); }, cmYes},
      {"Yes/No: Esc", mfConfirmation | mfYesNo, [] { return TUiScript().Key(kbEsc); }, cmCancel},
      {"Yes/No: small н", mfConfirmation | mfYesNo, [] { return TUiScript().Type("н"); }, cmNo},
      {"Yes/No: capital Н", mfConfirmation | mfYesNo, [] { return TUiScript().Type("Н"); }, cmNo},
      {"Yes/No: small д from No", mfConfirmation | mfYesNo, [] { return TUiScript().Key(kbRight).Type("д"); }, cmYes},
      {"Yes/No: capital Д", mfConfirmation | mfYesNo, [] { return TUiScript().Type("Д"); }, cmYes},
      {"Yes/No: other letters do nothing", mfConfirmation | mfYesNo,
       [] { return TUiScript().Type("xoа").Key(kbRight).Key(kbEnter); }, cmNo},
      {"Yes/No: click No", mfConfirmation | mfYesNo,
       [] { return TUiScript().Click(ButtonCentre(mfConfirmation | mfYesNo, "Нет")); }, cmNo},
      {"Yes/No: click Yes", mfConfirmation | mfYesNo,
       [] { return TUiScript().Click(ButtonCentre(mfConfirmation | mfYesNo, "Да")); }, cmYes},

      {"Yes/Cancel: Enter", mfConfirmation | mfYesCancel, [] { return TUiScript().Key(kbEnter); }, cmYes},
      {"Yes/Cancel: Right, Enter", mfConfirmation | mfYesCancel, [] { return TUiScript().Key(kbRight).Key(kbEnter); },
       cmCancel},
      {"Yes/Cancel: Д", mfConfirmation | mfYesCancel, [] { return TUiScript().Type("Д"); }, cmYes},
      {"Yes/Cancel: н is no button here", mfConfirmation | mfYesCancel, [] { return TUiScript().Type("н").Key(kbEsc); },
       cmCancel},
      {"Yes/Cancel: click Cancel", mfConfirmation | mfYesCancel,
       [] { return TUiScript().Click(ButtonCentre(mfConfirmation | mfYesCancel, "Отмена")); }, cmCancel},

      {"Yes/No, last default: Enter", mfConfirmation | mfYesNo | mfLastIsDefault,
       [] { return TUiScript().Key(kbEnter); }, cmNo},
      {"Yes/No, last default: Left, Enter", mfConfirmation | mfYesNo | mfLastIsDefault,
       [] { return TUiScript().Key(kbLeft).Key(kbEnter); }, cmYes},
      {"Yes/No, last default: Д still answers Yes", mfConfirmation | mfYesNo | mfLastIsDefault,
       [] { return TUiScript().Type("Д"); }, cmYes},
      {"Yes/Cancel, last default: Enter", mfConfirmation | mfYesCancel | mfLastIsDefault,
       [] { return TUiScript().Key(kbEnter); }, cmCancel},
      {"Yes/Cancel, last default: Space", mfConfirmation | mfYesCancel | mfLastIsDefault,
       [] { return TUiScript().Char(' '); }, cmCancel},
      {"Yes/Cancel, last default: Shift+Tab, Enter", mfConfirmation | mfYesCancel | mfLastIsDefault,
       [] { return TUiScript().Key(kbShiftTab).Key(kbEnter); }, cmYes},
      {"OK/Cancel, last default: Enter", mfConfirmation | mfOKCancel | mfLastIsDefault,
       [] { return TUiScript().Key(kbEnter); }, cmCancel},
      {"OK alone, last default: Enter", mfWarning | mfOKButton | mfLastIsDefault,
       [] { return TUiScript().Key(kbEnter); }, cmOK},

      {"F1 and Shift+F3 do not close it", mfWarning | mfOKButton,
       [] { return TUiScript().Key(kbF1).Key(kbShiftF3).Key(kbUp).Key(kbEnter); }, cmOK},
  };
  for (const auto& c : cases) {
    // The script is built before the harness is, so a trial box opened by ButtonCentre is gone by
    // the time this one starts.
    TToolkitHarness h(c.script());
    EXPECT_EQ(MessageBox(h.program, "Действительно хотите удалить 5А?"_cp, c.flags), c.expected) << c.name;
    // Catches a box that closed too early: steps would be left over in the script even if the
    // result happened to be right.
    EXPECT_TRUE(h.backend.Finished()) << c.name;
    EXPECT_TRUE(h.program.ModalStack().empty()) << c.name;
  }
}

TEST(MessageBox, TitledByKindWithTheTextAndButtons) {
  struct Case {
    std::uint16_t flags;
    const char* title;
    std::vector<std::string> buttons;
  };
  // The kind picks the title and the button flags pick the buttons, independently of each other.
  const Case cases[] = {
      {mfWarning | mfOKButton, "Предупреждение", {"OK"}},
      {mfError | mfOKButton, "Ошибка", {"OK"}},
      {mfInformation | mfOKCancel, "Информация", {"OK", "Отмена"}},
      {mfConfirmation | mfYesNo, "Подтверждение", {"Да", "Нет"}},
      {mfConfirmation | mfYesCancel, "Подтверждение", {"Да", "Отмена"}},
      {mfWarning, "Предупреждение", {"OK"}},  // no button asked for: OK all the same
  };
  for (const auto& c : cases) {
    const TViewInfo box = ShowAndLook("Правильно"_cp, c.flags);
    EXPECT_EQ(box.Role, "dialog");
    EXPECT_EQ(cp866::ToUtf8(box.Title), c.title);
    // The children are read by position: the text comes first, the buttons follow from left to
    // right. Without this stop an empty list would be indexed below.
    ASSERT_FALSE(box.Children.empty());
    EXPECT_EQ(box.Children[0].Role, "text");
    EXPECT_EQ(TextUtf8(box.Children[0]), "Правильно");
    std::vector<std::string> buttons;
    std::vector<bool> focused;
    for (std::size_t i = 1; i < box.Children.size(); ++i) {
      EXPECT_EQ(box.Children[i].Role, "button");
      buttons.push_back(TextUtf8(box.Children[i]));
      focused.push_back(box.Children[i].Focused);
    }
    EXPECT_EQ(buttons, c.buttons) << c.title;
    ASSERT_FALSE(focused.empty());
    EXPECT_TRUE(focused[0]) << "the first button has the focus";
    // Exactly one button may have the focus, as Enter and Space act on the focused one.
    EXPECT_EQ(std::count(focused.begin(), focused.end(), true), 1);
  }
}

TEST(MessageBox, SizedToTheTextAndCentredOnTheDesktop) {
  // The mark box: five lines, the first centred.
  const std::string text = FormatStr("\x03%s\r%s%d\r%s%d\r\r%s%d", {"РЕЗУЛЬТАТ"_cp, "Набрано баллов: "_cp, 7,
                                                                    "из возможных "_cp, 10, "Ваша отметка: "_cp, 4});
  std::vector<std::string> lines;
  const TViewInfo box = ShowAndLook(text, mfWarning | mfOKButton, &lines);
  for (const char* line : {"РЕЗУЛЬТАТ", "Набрано баллов: 7", "из возможных 10", "Ваша отметка: 4"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  const TViewInfo* shown = FindView(box, "text");
  ASSERT_NE(shown, nullptr);
  // The readback gives the text as it was passed in, control characters included; the lines drawn
  // on the screen are checked separately above.
  EXPECT_EQ(shown->Text, text);
  // Five lines of text, each 16 pixels; 17 characters wide at least.
  EXPECT_GE(shown->Bounds.Height(), 5 * 16);
  EXPECT_GE(shown->Bounds.Width(), 17 * 8);
  // Less than half the width of the screen, so the box follows its text and is not simply made as
  // wide as it can be.
  EXPECT_LT(box.Bounds.Width(), 320);
  // Centred on the desktop, which spans y 3 to 460.
  EXPECT_LE(std::abs((box.Bounds.A.X + box.Bounds.B.X) - 640), 1);
  EXPECT_LE(std::abs((box.Bounds.A.Y + box.Bounds.B.Y) - (3 + 460)), 1);
  // The buttons sit below the text.
  const TViewInfo* ok = FindView(box, "button", "OK");
  ASSERT_NE(ok, nullptr);
  EXPECT_GE(ok->Bounds.A.Y, shown->Bounds.B.Y);
}

TEST(MessageBox, AShortTextIsWideEnoughForTheButtonsAndALongOneWraps) {
  // One character needs less room than two buttons, so here the buttons decide the width; they
  // must lie inside the box and not overlap.
  const TViewInfo narrow = ShowAndLook("?", mfConfirmation | mfYesCancel);
  const TViewInfo* yes = FindView(narrow, "button", "Да");
  const TViewInfo* cancel = FindView(narrow, "button", "Отмена");
  ASSERT_TRUE(yes && cancel);
  EXPECT_GE(yes->Bounds.A.X, narrow.Bounds.A.X);
  EXPECT_LE(cancel->Bounds.B.X, narrow.Bounds.B.X);
  EXPECT_LE(yes->Bounds.B.X, cancel->Bounds.A.X);

  std::string longText;
  // Ten words of 6 characters and thirty of 7, blanks included, make 270 characters. At 8 pixels
  // each that is 2160 pixels, far more than one row can hold.
  for (int i = 0; i < 40; ++i) longText += "word" + std::to_string(i) + " ";
  std::vector<std::string> lines;
  const TViewInfo wide = ShowAndLook(longText, mfError | mfOKButton, &lines);
  EXPECT_GE(wide.Bounds.A.X, 0);
  EXPECT_LE(wide.Bounds.B.X, 640);
  // Every word is on the screen, none cut off at the right.
  std::string joined;
  for (const auto& line : lines) joined += line + " ";
  // The blank after the number matters: without it "word1" would also be found in "word10" and a
  // missing word could go unnoticed. Joining the lines with a blank gives the last word of a row
  // one as well.
  for (int i = 0; i < 40; ++i) EXPECT_NE(joined.find("word" + std::to_string(i) + " "), std::string::npos) << i;
}

TEST(MessageBox, PictureOverTheDesktop) {
  const std::filesystem::path file = std::filesystem::path(ZUNTA_BINARY_DIR) / "message_box.png";
  // A picture left by an earlier run would satisfy the size check below, so it has to go first.
  std::filesystem::remove(file);
  bool saved = false;
  TToolkitHarness h(TUiScript().Check([&](const TUiScreen& s) { saved = s.SavePng(file); }).Key(kbEnter));
  EXPECT_EQ(MessageBox(h.program, "Вы уклоняетесь от выполнения заданий.\rХотите прекратить сеанс работы?"_cp,
                       mfConfirmation | mfYesNo),
            cmYes);
  EXPECT_TRUE(saved);
  // A lower limit to catch an empty or broken picture; what it shows is not compared with
  // anything.
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

TEST(MessageBox, ALongTextNeverMakesTheBoxTallerThanTheDesktop) {
  std::string text;
  // At 16 pixels a line, 100 lines need 1600 pixels, while the desktop has 457. Not all of them
  // can be shown, and the box has to stop growing.
  for (int i = 1; i <= 100; ++i) text += "Line " + std::to_string(i) + "\r";
  std::vector<std::string> cut;
  TViewInfo box;
  TToolkitHarness h(TUiScript()
                        .Check([&](const TUiScreen& s) {
                          box = s.Modal();
                          cut = s.CutTextLines();
                        })
                        .Key(kbEnter));
  EXPECT_EQ(MessageBox(h.program, text, mfInformation | mfOKButton), cmOK);
  // The desktop spans y 3 to 460; the rows shown are whole, the OK button below them.
  EXPECT_GE(box.Bounds.A.Y, 3);
  EXPECT_LE(box.Bounds.B.Y, 460);
  // front() is evaluated only when the expectation fails, and then `cut` has an element.
  EXPECT_TRUE(cut.empty()) << cut.front();
  const TViewInfo* ok = FindView(box, "button", "OK");
  ASSERT_NE(ok, nullptr);
  EXPECT_LE(ok->Bounds.B.Y, box.Bounds.B.Y);
}

TEST(MessageBox, ButtonsCanBearTheNamesTheTextGivesThem) {
  struct Case {
    const char* name;
    TMessageBoxTitles titles;
    std::vector<std::string> buttons;
  };
  // A title left out keeps the toolkit's own word, so either button can be renamed without the
  // other.
  const Case cases[] = {
      {"the toolkit's own", {}, {"OK", "Отмена"}},
      {"Cancel named", {.Cancel = "Cancel"}, {"OK", "Cancel"}},
      {"both named", {.Ok = "Ok", .Cancel = "Cancel"}, {"Ok", "Cancel"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> shown;
    TToolkitHarness h(TUiScript()
                          .Check([&](const TUiScreen& s) {
                            for (const TViewInfo& child : s.Modal().Children)
                              if (child.Role == "button") shown.push_back(TextUtf8(child));
                          })
                          .Key(kbRight)
                          .Key(kbEnter));
    // The second button still gives its own command.
    EXPECT_EQ(MessageBox(h.program, "?", mfError | mfOKCancel, c.titles), cmCancel) << c.name;
    EXPECT_EQ(shown, c.buttons) << c.name;
  }
}
