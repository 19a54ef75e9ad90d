// The item editor from the teacher's main menu, through the real event loop.
// After each flow the bank's two files are compared with bytes built here
// from their record layouts: 19-byte index records (test, kind, points, two
// little-endian 32-bit positions, 8 reserved bytes) and text blocks (a
// little-endian 16-bit length, then the text complemented) or answer strings
// (a length byte, then the characters complemented).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "data/bank/bank_editing.h"
#include "data/bank/item_index.h"
#include "data/bank/item_text_file.h"
#include "platform/cp866.h"
#include "support/failing_folder.h"
#include "support/temp_folder.h"
#include "support/test_accounts.h"
#include "ui/ui_checks.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

// The low byte comes first: 300, which is 0x012C, gives 2C 01. The braces build a string of two
// characters, and a value above 65535 would lose its upper bits.
std::string Le16(std::size_t value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)}; }

std::string Le32(std::uint32_t value) {
  std::string bytes;
  // Shifts of 0, 8, 16 and 24 give the bytes from lowest to highest.
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift & 0xFF);
  return bytes;
}

std::string Complement(std::string_view plain) {
  std::string stored;
  // The cast to unsigned char comes before the inversion, and the outer cast cuts the promoted int
  // back to one byte: 'A', 0x41, is stored as 0xBE. Applying it twice gives the text back.
  for (const char c : plain) stored += static_cast<char>(~static_cast<unsigned char>(c));
  return stored;
}

// The fields stand in the order of the record's bytes, and the tests fill them by position, so
// they must not be reordered. `reserved` has a default and is given only where its bytes matter.
struct TRecordBytes {
  int test, kind, points;
  std::uint32_t textPos, answerPos;
  std::string reserved = std::string(8, '\0');
};

std::string Record(const TRecordBytes& r) {
  // The three one-byte fields, two positions of 4 bytes and 8 reserved bytes make 3 + 8 + 8 = 19.
  return std::string{static_cast<char>(r.test), static_cast<char>(r.kind), static_cast<char>(r.points)} +
         Le32(r.textPos) + Le32(r.answerPos) + r.reserved;
}

std::string Index(std::initializer_list<TRecordBytes> records) {
  std::string bytes;
  for (const auto& r : records) bytes += Record(r);
  return bytes;
}

// Texts are given in UTF-8 and stored in cp866.
std::string Block(std::string_view utf8) {
  // The length is counted after the conversion. "Столица Франции?" is 30 bytes in UTF-8 but 16 in
  // cp866, so its block is 18 bytes long. A one-letter text takes 3 bytes, which is where the many
  // positions 3 and 6 in the tests come from.
  const std::string plain = cp866::FromUtf8(utf8);
  return Le16(plain.size()) + Complement(plain);
}

std::string AnswerString(std::string_view utf8) {
  const std::string plain = cp866::FromUtf8(utf8);
  // The length has a single byte, so the text may have at most 255 characters.
  return static_cast<char>(plain.size()) + Complement(plain);
}

std::uint32_t Size(const std::string& bytes) { return static_cast<std::uint32_t>(bytes.size()); }

const std::string kIndex = "Indexes.Dat";
const std::string kTexts = "VOData.Dat";

// Teacher mode (the empty password of a fresh folder), "~Р~едактор вопросов",
// the test number.
TUiScript OpenEditor(std::string_view test = "1") {
  TUiScript s;
  // Enter accepts the password, Down and Enter take the menu's second row, and the number is typed
  // into the prompt. What opens next depends on the bank: the test's first item, or the kind
  // prompt when the test has none.
  s.Key(kbEnter).Key(kbDown).Key(kbEnter).Type(test).Key(kbEnter);
  return s;
}

// From an editor: the editor menu's "~В~ыход", then the main menu's exit.
TUiScript& Leave(TUiScript& s) { return s.Key(kbEsc).Type("В").Key(kbEnd).Key(kbEnter); }

// F2, the difficulty points, and Esc out of the editor menu that follows.
TUiScript& Save(TUiScript& s, std::string_view points) { return s.Key(kbF2).Type(points).Key(kbEnter).Key(kbEsc); }

// F8 and "Да" (the question opens on "Нет").
TUiScript& Delete(TUiScript& s) { return s.Key(kbF8).Key(kbLeft).Key(kbEnter); }

std::string AnswerLineText(const TUiScreen& screen) {
  const TViewInfo modal = screen.Modal();
  const TViewInfo* line = FindView(modal, "input");
  // The marker keeps an editor without an answer line apart from one whose line is empty.
  return line ? TextUtf8(*line) : "<no line>";
}

// The role and text of the innermost focused view of the modal view.
std::pair<std::string, std::string> Focused(const TUiScreen& screen) {
  const TViewInfo modal = screen.Modal();
  const TViewInfo* at = &modal;
  for (bool deeper = true; deeper;) {
    deeper = false;
    for (const auto& child : at->Children)
      if (child.Focused) {
        at = &child;
        deeper = true;
        break;
      }
  }
  return {at->Role, TextUtf8(*at)};
}

void ExpectKindPrompt(const TUiScreen& screen) { EXPECT_EQ(screen.ModalTitle(), "Выберите тип вопроса"); }

void SavePicture(const TUiScreen& screen, std::string_view name) {
  const std::filesystem::path folder = std::filesystem::path(ZUNTA_BINARY_DIR) / "pictures";
  // Does nothing when the folder exists already, so each picture can be saved without a set-up
  // step.
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(screen.SavePng(folder / (std::string(name) + ".png")));
}

TZuntaRun RunTeacher(TZuntaHarness& h, TUiScript s) {
  TZuntaRun run = h.Run(std::move(s), {"/T"});
  // A run that fails inside the script is reported here with its reason, before the caller
  // compares the files.
  EXPECT_EQ(run.exitCode, 0) << run.failure;
  EXPECT_TRUE(run.failure.empty()) << run.failure;
  return run;
}

}  // namespace

TEST(EditorFlow, AnEmptyTestStartsWithTheKindPromptAndAChoiceItemIsStored) {
  TZuntaHarness h;
  TUiScript s = OpenEditor();
  s.Check(ExpectKindPrompt)
      .Check([](const TUiScreen& screen) {
        // Run over the whole screen, not the desktop: centred on all 480 rows.
        const TRect bounds = screen.Modal().Bounds;
        EXPECT_EQ(bounds.A.Y + bounds.B.Y, kScreenHeight);
        SavePicture(screen, "editor_kind_prompt");
      })
      .Key(kbEnter)
      .Check([](const TUiScreen& screen) {
        EXPECT_EQ(screen.ModalTitle(), "Редактор вопросов");
        EXPECT_TRUE(screen.Shows("Содержание вопроса"));
        EXPECT_TRUE(screen.Shows("Варианты ответов (\"+\" вначале строки - правильный ответ)"));
        EXPECT_EQ(Memos(screen), (std::vector<std::string>{"", ""}));
        EXPECT_EQ(Focused(screen).first, "memo");
      })
      .Type("Столица Франции?")
      .Key(kbTab)
      .Type("+Париж")
      .Key(kbEnter)
      .Type("Лион")
      .Check([](const TUiScreen& screen) { SavePicture(screen, "editor_choice"); })
      .Key(kbF2)
      .Check([](const TUiScreen& screen) {
        EXPECT_TRUE(screen.Shows("Задайте балл сложности вопроса"));
        EXPECT_EQ(AnswerLineText(screen), "");  // a new item has no points yet
        SavePicture(screen, "editor_difficulty");
      })
      .Type("3")
      .Key(kbEnter)
      .Check([](const TUiScreen& screen) {
        EXPECT_EQ(MenuRows(screen).front(), "Сохранить задание ");
        SavePicture(screen, "editor_menu");
      })
      .Key(kbEsc);
  Leave(s);
  RunTeacher(h, std::move(s));
  const std::string texts = Block("Столица Франции?") + Block("+Париж\r\nЛион");
  EXPECT_EQ(h.Data().Read(kTexts), texts);
  EXPECT_EQ(h.Data().Read(kIndex), Index({{1, 1, 3, 0, Size(Block("Столица Франции?"))}}));
}

TEST(EditorFlow, NextOnTheLastItemAppendsAfterTheLastRecord) {
  TZuntaHarness h;
  // X lies at 0, its answer at 3 and Y at 6, so the texts end at 9, where the new message goes.
  const std::string texts = Block("X") + AnswerString("10") + Block("Y");
  const std::string index = Index({{1, 2, 4, 0, 3}, {2, 0, 0, 6, 0}});
  h.Data().Write(kTexts, texts);
  h.Data().Write(kIndex, index);
  TUiScript s = OpenEditor();
  // X is the only item of test 1, so PgDn finds no next item and asks for the kind of a new one.
  // Up from the prompt's first row wraps round to the last.
  s.Check([](const TUiScreen& screen) { EXPECT_EQ(Memos(screen).front(), "X"); })
      .Key(kbPgDn)
      .Check(ExpectKindPrompt)
      .Key(kbUp)  // "Сообщение"
      .Key(kbEnter)
      .Check([](const TUiScreen& screen) {
        EXPECT_EQ(screen.ModalTitle(), "Текст-сообщение");
        SavePicture(screen, "editor_message_empty");
      })
      .Type("M")
      .Key(kbF2)
      .Check([](const TUiScreen& screen) { EXPECT_EQ(screen.ModalRole(), "menu"); })  // no difficulty prompt
      .Key(kbEsc);
  Leave(s);
  RunTeacher(h, std::move(s));
  EXPECT_EQ(h.Data().Read(kTexts), texts + Block("M"));
  // The record goes behind that of test 2, at the end of the whole index. A message has neither
  // points nor an answer, so those fields stay 0.
  EXPECT_EQ(h.Data().Read(kIndex), index + Record({1, 0, 0, Size(texts), 0}));
}

TEST(EditorFlow, ANewItemGoesInFrontOfTheItemShown) {
  // Test 1 is A, C; a record of test 2 stands between them.
  const std::string texts = Block("A") + Block("+a") + Block("B") + Block("C") + Block("+c");
  // The blocks are 3, 4, 3, 3 and 4 bytes long, which puts A at 0, its variants at 3, B at 7, C at
  // 10 and its variants at 13.
  const TRecordBytes a{1, 1, 1, 0, 3}, b{2, 0, 0, 7, 0}, c{1, 1, 1, 10, 13};
  struct Case {
    const char* name;
    int pageDowns;
    std::string expectedIndexWithout;  // the index with N's place marked by "N"
  };
  // New texts go to the end of the text file wherever the record lands: N at 17 and its variants
  // at 20.
  const std::uint32_t nText = Size(texts), nAnswers = nText + Size(Block("N"));
  const TRecordBytes n{1, 1, 5, nText, nAnswers};
  // In front of C means directly before C's record, behind that of test 2, and not directly behind
  // A.
  const Case cases[] = {
      {"in front of the first record of the whole index", 0, Index({n, a, b, c})},
      {"in front of the second item of the test", 1, Index({a, b, n, c})},
  };
  for (const Case& c0 : cases) {
    TZuntaHarness h;
    h.Data().Write(kTexts, texts);
    h.Data().Write(kIndex, Index({a, b, c}));
    TUiScript s = OpenEditor();
    for (int i = 0; i < c0.pageDowns; ++i) s.Key(kbPgDn);
    // Esc opens the editor menu and "Н" asks for a new item; Enter at the prompt takes the first
    // kind, the choice item.
    s.Key(kbEsc).Type("Н").Check(ExpectKindPrompt).Key(kbEnter).Type("N").Key(kbTab).Type("+n");
    Save(s, "5");
    // The new item took the position: the next one is the item it went in front of.
    s.Key(kbPgDn).Check(
        [&](const TUiScreen& screen) { EXPECT_EQ(Memos(screen).front(), c0.pageDowns == 0 ? "A" : "C") << c0.name; });
    Leave(s);
    RunTeacher(h, std::move(s));
    EXPECT_EQ(h.Data().Read(kTexts), texts + Block("N") + Block("+n")) << c0.name;
    EXPECT_EQ(h.Data().Read(kIndex), c0.expectedIndexWithout) << c0.name;
  }
}

TEST(EditorFlow, EscAtTheKindPromptOfAnEmptyTestAsksAgainAndAnEmptyItemStoresNothing) {
  TZuntaHarness h;
  TUiScript s = OpenEditor("42");
  // With no item to go back to, Esc can only bring the prompt up again; Enter is needed to reach
  // an editor, from which Leave works.
  s.Check(ExpectKindPrompt).Key(kbEsc).Check(ExpectKindPrompt).Key(kbEsc).Check(ExpectKindPrompt).Key(kbEnter);
  Save(s, "2");  // an empty new item: the prompt, then nothing stored
  Leave(s);
  RunTeacher(h, std::move(s));
  // Neither file may even be created, although the points were asked for and given.
  EXPECT_FALSE(h.Data().Has(kIndex));
  EXPECT_FALSE(h.Data().Has(kTexts));
}

TEST(EditorFlow, DeletingShowsTheFollowerThenTheKindPrompt) {
  TZuntaHarness h;
  const std::string texts = Block("A") + Block("B");
  h.Data().Write(kTexts, texts);
  h.Data().Write(kIndex, Index({{1, 0, 0, 0, 0}, {1, 0, 0, 3, 0}}));
  TUiScript s = OpenEditor();
  s.Key(kbF8)
      .Check([](const TUiScreen& screen) {
        // The question opens on the button that keeps the item, so the script has to press Left
        // before Enter.
        EXPECT_TRUE(screen.Shows("Действительно хотите удалить этот вопрос?"));
        EXPECT_EQ(Focused(screen), (std::pair<std::string, std::string>{"button", "Нет"}));
        SavePicture(screen, "editor_delete_question");
      })
      .Key(kbLeft)
      .Key(kbEnter)
      .Check([](const TUiScreen& screen) { EXPECT_EQ(Memos(screen), std::vector<std::string>{"B"}); });
  // B was the last item of the test, so its deletion leads to the kind prompt. Enter there opens
  // an editor for Leave, and the empty new item is never saved.
  Delete(s).Check(ExpectKindPrompt).Key(kbEnter);
  Leave(s);
  RunTeacher(h, std::move(s));
  // The index file stays, with no records in it.
  EXPECT_EQ(h.Data().Read(kIndex), "");
  // Deleting removes only records; the texts stay in the file as dead space, so positions in other
  // records remain valid.
  EXPECT_EQ(h.Data().Read(kTexts), texts);
}

TEST(EditorFlow, EnterAloneAtTheDeleteQuestionKeepsTheItem) {
  // Both the default button and Esc must leave the item shown and the index as it was.
  for (const std::uint16_t key : {kbEnter, kbEsc}) {
    TZuntaHarness h;
    const std::string index = Index({{1, 0, 0, 0, 0}});
    h.Data().Write(kTexts, Block("A"));
    h.Data().Write(kIndex, index);
    TUiScript s = OpenEditor();
    s.Key(kbF8).Key(key).Check([](const TUiScreen& screen) {
      EXPECT_EQ(screen.ModalTitle(), "Текст-сообщение");
      EXPECT_EQ(Memos(screen), std::vector<std::string>{"A"});
    });
    Leave(s);
    RunTeacher(h, std::move(s));
    EXPECT_EQ(h.Data().Read(kIndex), index);
  }
}

TEST(EditorFlow, DeletingANeverSavedItemRewritesTheIndexAndEndsTheRun) {
  TZuntaHarness h;
  const std::string other = Record({2, 0, 0, 0, 0});
  h.Data().Write(kTexts, Block("X"));
  // The byte makes a rewrite visible: without it the index would have the same bytes whether it
  // had been written again or not.
  h.Data().Write(kIndex, other + "!");  // a trailing byte that a rewrite drops
  TUiScript s = OpenEditor();
  // Test 1 has no items, so the kind prompt is open, and Enter starts a choice item that is in no
  // file yet.
  s.Key(kbEnter).Type("unsaved");
  Delete(s).Check(ExpectKindPrompt).Key(kbEnter).Check([](const TUiScreen& screen) {
    // The second new item starts empty: nothing of "unsaved" is carried over.
    EXPECT_EQ(Memos(screen), (std::vector<std::string>{"", ""}));
  });
  Leave(s);
  RunTeacher(h, std::move(s));
  EXPECT_EQ(h.Data().Read(kIndex), other);
  EXPECT_EQ(h.Data().Read(kTexts), Block("X"));
}

// Each save asks the points anew, the field holding the points stored so
// far: Enter keeps them, typing replaces them.
TEST(EditorFlow, EverySaveAppendsACopyAndAsksThePointsOfferingTheStoredOnes) {
  TZuntaHarness h;
  const std::string item = Block("Q") + AnswerString("10");
  h.Data().Write(kTexts, item);
  h.Data().Write(kIndex, Index({{1, 2, 2, 0, 3}}));
  std::vector<std::string> offered;
  const auto prompt = [&](const TUiScreen& screen) {
    EXPECT_TRUE(screen.Shows("Задайте балл сложности вопроса"));
    offered.push_back(AnswerLineText(screen));
    EXPECT_TRUE(screen.Shows(offered.back()));
  };
  TUiScript s = OpenEditor();
  s.Key(kbF2).Check(prompt).Key(kbEsc).Type("04").Key(kbEnter).Key(kbEsc);             // Esc does nothing there
  s.Key(kbF2).Check(prompt).Type("0").Key(kbEnter).Type("7").Key(kbEnter).Key(kbEsc);  // 0 is refused
  s.Key(kbF2).Check(prompt).Key(kbEnter).Key(kbEsc);                                   // Enter keeps the 7
  Leave(s);
  RunTeacher(h, std::move(s));
  EXPECT_EQ(offered, (std::vector<std::string>{"2", "4", "7"}));
  EXPECT_EQ(h.Data().Read(kTexts), item + item + item + item);
  EXPECT_EQ(h.Data().Read(kIndex), Index({{1, 2, 7, 3 * Size(item), 3 * Size(item) + 3}}));
}

TEST(EditorFlow, AFixedAnswerItemTakesTypingInItsContentAndSeventyFourCharacters) {
  TZuntaHarness h;
  const std::string answer74 = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ab";
  // Guards the literal itself, since the field's limit is what the test is about.
  ASSERT_EQ(answer74.size(), 74u);
  TUiScript s = OpenEditor();
  // Down moves from the choice item to the fixed-answer item, the prompt's second kind.
  s.Key(kbDown)
      .Key(kbEnter)
      .Type("Q")
      .Check([](const TUiScreen& screen) {
        EXPECT_EQ(screen.ModalTitle(), "Редактор вопросов");
        EXPECT_TRUE(screen.Shows("Ответ"));
        EXPECT_EQ(Memos(screen), std::vector<std::string>{"Q"});
        EXPECT_EQ(AnswerLineText(screen), "");
      })
      .Key(kbTab)
      .Type(answer74 + "more")
      .Check([](const TUiScreen& screen) { SavePicture(screen, "editor_fixed"); });
  Save(s, "9");
  // PgUp in the answer line ends the editor: the item before is none, so
  // the same item is shown again, read back from the file.
  s.Key(kbPgUp).Check([&](const TUiScreen& screen) {
    EXPECT_EQ(Memos(screen), std::vector<std::string>{"Q"});
    // The four characters of "more" did not get in: the line stops at 74.
    EXPECT_EQ(AnswerLineText(screen), answer74);
    EXPECT_TRUE(screen.Shows(answer74));
  });
  Leave(s);
  RunTeacher(h, std::move(s));
  EXPECT_EQ(h.Data().Read(kTexts), Block("Q") + AnswerString(answer74));
  // One record, although the item was shown twice: reading it back stores nothing.
  EXPECT_EQ(h.Data().Read(kIndex), Index({{1, 2, 9, 0, 3}}));
}

TEST(EditorFlow, AMessageEditorKeepsThePointsAndWritesOnlyItsText) {
  TZuntaHarness h;
  const std::string texts = Block("Old");
  // Distinct values in all eight bytes, so a byte lost, moved or zeroed by the save would show.
  const std::string reserved = "\x01\x02\x03\x04\x05\x06\x07\x08";
  h.Data().Write(kTexts, texts);
  // A message has no answer, so 1234 points nowhere in these texts; it is there to see whether a
  // save carries the field over.
  h.Data().Write(kIndex, Index({{1, 0, 9, 0, 1234, reserved}}));
  TUiScript s = OpenEditor();
  s.Check([](const TUiScreen& screen) { SavePicture(screen, "editor_message"); })
      .Key(kbEnd)
      .Type("!")
      .Key(kbF2)
      .Check([](const TUiScreen& screen) { EXPECT_EQ(screen.ModalRole(), "menu"); })
      .Key(kbEsc);
  Leave(s);
  RunTeacher(h, std::move(s));
  EXPECT_EQ(h.Data().Read(kTexts), texts + Block("Old!"));
  // Only the text position changes, to the end of the old 5-byte block. The points, the answer
  // position and the reserved bytes come back as they were.
  EXPECT_EQ(h.Data().Read(kIndex), Index({{1, 0, 9, Size(texts), 1234, reserved}}));
}

TEST(EditorFlow, PageKeysNeverReachTheMemosAndEscNeverClosesTheEditor) {
  TZuntaHarness h;
  const std::string texts =
      Block("Keep\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15\r\n16");
  const std::string index = Index({{1, 0, 0, 0, 0}});
  h.Data().Write(kTexts, texts);
  h.Data().Write(kIndex, index);
  TUiScript s = OpenEditor();
  s.Type("xyz")
      .Key(kbPgDn)
      .Type("Н")  // not saved
      .Check(ExpectKindPrompt)
      .Key(kbEsc)  // back to the stored item
      .Check([](const TUiScreen& screen) {
        EXPECT_EQ(Memos(screen).front().substr(0, 4), "Keep");
        EXPECT_TRUE(screen.Shows("Keep"));
      })
      .Key(kbEsc)  // the editor menu, and Esc back to editing
      .Check([](const TUiScreen& screen) { EXPECT_EQ(screen.ModalRole(), "menu"); })
      .Key(kbEsc)
      .Key(kbShiftF3)  // the close command: the editor has no close box
      .Check([](const TUiScreen& screen) { EXPECT_EQ(screen.ModalTitle(), "Текст-сообщение"); })
      .Type("y")
      .Check([](const TUiScreen& screen) { EXPECT_EQ(Memos(screen).front().substr(0, 5), "yKeep"); });
  s.Key(kbEsc).Type("В").Type("н").Key(kbEnd).Key(kbEnter);  // "Выход", and "Нет" to the save question
  RunTeacher(h, std::move(s));
  EXPECT_EQ(h.Data().Read(kTexts), texts);
  EXPECT_EQ(h.Data().Read(kIndex), index);
}

TEST(EditorFlow, ARecordOfAnUnknownKindIsSaidAndSteppedPast) {
  TZuntaHarness h;
  const std::string texts = Block("B");
  // Kind 7 is none of the three the editor offers: 0 for a message, 1 for a choice item and 2 for
  // a fixed answer.
  const std::string index = Index({{1, 7, 0, 0, 0}, {1, 0, 0, 0, 0}});
  h.Data().Write(kTexts, texts);
  h.Data().Write(kIndex, index);
  const auto saysUnknown = [](const TUiScreen& screen) {
    EXPECT_TRUE(screen.Shows("Задание неизвестного вида пропущено."));
  };
  const auto showsB = [](const TUiScreen& screen) { EXPECT_EQ(Memos(screen), std::vector<std::string>{"B"}); };
  TUiScript s = OpenEditor();
  s.Check(saysUnknown).Key(kbEnter).Check(showsB);
  // PgUp from B reaches the unknown record again. Nothing stands before it, so the step goes on
  // forwards and ends at B instead of looping on the message.
  s.Key(kbPgUp).Check(saysUnknown).Key(kbEnter).Check(showsB);  // at the first position: forwards again
  Leave(s);
  RunTeacher(h, std::move(s));
  // The record is passed over but stays in the index.
  EXPECT_EQ(h.Data().Read(kIndex), index);
}

TEST(EditorFlow, EscAtTheTestNumberEndsTheActivity) {
  TZuntaHarness h;
  TUiScript s;
  s.Key(kbEnter).Key(kbDown).Key(kbEnter).Check(
      [](const TUiScreen& screen) { EXPECT_TRUE(screen.Shows("Введите номер контрольной работы")); });
  // No editor was opened, so the script leaves through the main menu alone; Leave would begin with
  // keys meant for an editor.
  s.Key(kbEsc).Check([](const TUiScreen& screen) { EXPECT_EQ(screen.ModalRole(), "menu"); }).Key(kbEnd).Key(kbEnter);
  RunTeacher(h, std::move(s));
  EXPECT_FALSE(h.Data().Has(kIndex));
}

TEST(EditorFlow, TheClipboardWorksInTheEditors) {
  TZuntaHarness h;
  TUiScript s = OpenEditor();
  // The selection starts at column 18, the end of the first line, and goes back to 14, the start
  // of "2+2?". Down lands on the shorter second line, at its end, column 9; Left gives 8, Up
  // returns to column 8 of the first line, and the word step right ends at 14 again. So columns 14
  // to 18 are cut, whatever the selection covered in between.
  s.Key(kbEnter)
      .Type("Сколько будет 2+2?")
      .Key(kbEnter)
      .Type("Подумайте")
      .Key(kbUp)
      .Key(kbEnd)
      .Key(kbCtrlShiftLeft)
      .Key(kbShiftDown)
      .Key(kbShiftLeft)
      .Check([](const TUiScreen& screen) { SavePicture(screen, "editor_selection"); })
      .Key(kbShiftUp)
      .Key(kbCtrlShiftRight)
      .Key(kbCtrlX)  // "2+2?"
      .Key(kbTab)
      .Type("+4 = ")
      .Key(kbCtrlV);
  Save(s, "1");
  Leave(s);
  RunTeacher(h, std::move(s));
  // The blank before the cut word stays in the content, and the pasted text follows what was typed
  // into the variants.
  EXPECT_EQ(h.Data().Read(kTexts), Block("Сколько будет \r\nПодумайте") + Block("+4 = 2+2?"));
}

// A save or a deletion that cannot be written says so and leaves the index
// in memory as the file has it, so that nothing a later write stores brings
// back a record the file never had, or loses one it has.
TEST(EditorFlow, AFailedFirstSaveLeavesNoRecordBehind) {
  for (const auto refused : {FailingFolder::Operation::Append, FailingFolder::Operation::Replace}) {
    TZuntaHarness h;
    FailingFolder folder(h.Folder());
    h.UseFolder(folder);
    folder.Refuse(refused);
    TUiScript s = OpenEditor();
    // "Да" to saving variants without a "+" line, then the points.
    s.Key(kbEnter).Type("First").Key(kbF2).Type("Д").Type("3").Key(kbEnter).Check([](const TUiScreen& screen) {
      EXPECT_EQ(screen.ModalTitle(), "Ошибка");
      EXPECT_TRUE(screen.Shows("Сохранить задание не удалось; банк вопросов остался прежним."));
    });
    s.Key(kbEnter)
        .Check([&](const TUiScreen& screen) {
          EXPECT_EQ(screen.ModalRole(), "menu");
          folder.Allow(refused);
        })
        .Type("Н")  // a new item, appended: "First" was never stored
        .Check([](const TUiScreen& screen) { EXPECT_TRUE(screen.Shows("Сохранить изменения?")); })
        .Type("Н")  // and is left so
        .Key(kbUp)
        .Key(kbEnter)
        .Type("Second");
    s.Key(kbF2).Key(kbEsc);
    Leave(s);
    RunTeacher(h, std::move(s));
    // A refused append wrote nothing; a refused index left the appended blocks as dead space.
    const std::string dead = refused == FailingFolder::Operation::Replace ? Block("First") + Block("") : "";
    EXPECT_EQ(h.Data().Read(kTexts), dead + Block("Second"));
    EXPECT_EQ(h.Data().Read(kIndex), Index({{1, 0, 0, Size(dead), 0}}));
  }
}

// On a folder that others may write to, only the folder's owner makes the
// bank's files: another account in teacher mode (a pupil's, while no
// password is set) is told the save failed, and no bank file is made that
// the teacher could not write afterwards. The owner's own save is the
// control of the same script.
TEST(EditorFlow, OnASharedFolderOnlyItsOwnerMakesTheBanksFiles) {
  if (::geteuid() != 0) GTEST_SKIP() << "Skipped: only root can run the editor as another account";
  for (const bool owner : {false, true}) {
    SCOPED_TRACE(owner ? "the folder's owner" : "another account");
    TempFolder shared;
    ASSERT_EQ(::chmod(shared.Path().c_str(), 03777), 0);
    const TAccount account = owner ? TAccount{"root", 0, 0, {0}} : Nobody();
    const TAccountRun run = RunAs(account, [&] {
      platform::TDiskFolder folder(shared.Path());
      TZuntaHarness h;
      h.UseFolder(folder);
      bool refused = false;
      TUiScript s = OpenEditor();
      s.Key(kbEnter).Type("First").Key(kbF2).Type("Д").Type("3").Key(kbEnter).Check([&](const TUiScreen& screen) {
        refused = screen.Shows("Сохранить задание не удалось; банк вопросов остался прежним.");
      });
      if (!owner) s.Key(kbEnter);  // the box
      s.Key(kbEsc).Key(kbEsc).Type("В");
      if (!owner) s.Type("Н");  // the work not saved is left so
      s.Key(kbEnd).Key(kbEnter);
      const TZuntaRun ran = h.Run(std::move(s), {"/T"});
      return std::string(ran.exitCode == 0 && ran.scriptFinished ? "ran" : "stuck") + (refused ? " refused" : "");
    });
    EXPECT_EQ(run.Output, owner ? "ran" : "ran refused");
    EXPECT_EQ(shared.Has(std::string(kIndex)), owner);
    EXPECT_EQ(shared.Has(std::string(kTexts)), owner);
    ::chmod(shared.Path().c_str(), 0700);
  }
}

TEST(EditorFlow, AFailedSaveOfAStoredItemKeepsItsPointsAndPlaces) {
  TZuntaHarness h;
  FailingFolder folder(h.Folder());
  h.UseFolder(folder);
  const std::string texts = Block("A") + Block("+a");
  h.Data().Write(kTexts, texts);
  h.Data().Write(kIndex, Index({{1, 1, 4, 0, 3}}));
  folder.Refuse(FailingFolder::Operation::Replace);
  TUiScript s = OpenEditor();
  s.Type("changed ").Key(kbF2).Type("8").Key(kbEnter).Check([&](const TUiScreen& screen) {
    EXPECT_TRUE(screen.Shows("Сохранить задание не удалось; банк вопросов остался прежним."));
    folder.Allow(FailingFolder::Operation::Replace);
  });
  // Then a message after it is stored, which writes the whole index.
  s.Key(kbEnter).Key(kbEsc).Key(kbPgDn).Type("Н").Key(kbUp).Key(kbEnter).Type("M").Key(kbF2).Key(kbEsc);
  Leave(s);
  RunTeacher(h, std::move(s));
  const std::string dead = Block("changed A") + Block("+a");
  EXPECT_EQ(h.Data().Read(kTexts), texts + dead + Block("M"));
  EXPECT_EQ(h.Data().Read(kIndex), Index({{1, 1, 4, 0, 3}, {1, 0, 0, Size(texts + dead), 0}}));
}

TEST(EditorFlow, AFailedDeletionKeepsTheItemInItsPlace) {
  TZuntaHarness h;
  FailingFolder folder(h.Folder());
  h.UseFolder(folder);
  const std::string texts = Block("A") + Block("X") + Block("B");
  const TRecordBytes a{1, 0, 0, 0, 0}, x{2, 0, 0, 3, 0}, b{1, 0, 0, 6, 0};
  h.Data().Write(kTexts, texts);
  h.Data().Write(kIndex, Index({a, x, b}));
  folder.Refuse(FailingFolder::Operation::Replace);
  TUiScript s = OpenEditor();
  // The refusal is in force only for this first deletion.
  Delete(s).Check([&](const TUiScreen& screen) {
    EXPECT_TRUE(screen.Shows("Удалить задание не удалось; банк вопросов остался прежним."));
    folder.Allow(FailingFolder::Operation::Replace);
  });
  s.Key(kbEnter).Check([](const TUiScreen& screen) { EXPECT_EQ(Memos(screen), std::vector<std::string>{"A"}); });
  // A was not taken out of the index in memory: its next item is still B, past the record of test
  // 2.
  s.Key(kbPgDn).Check([](const TUiScreen& screen) { EXPECT_EQ(Memos(screen), std::vector<std::string>{"B"}); });
  // This deletion succeeds. B has no follower, so the kind prompt opens, and Esc there goes back
  // to A.
  Delete(s).Check(ExpectKindPrompt).Key(kbEsc).Check([](const TUiScreen& screen) {
    EXPECT_EQ(Memos(screen), std::vector<std::string>{"A"});
  });
  Leave(s);
  RunTeacher(h, std::move(s));
  // Only B's record is gone. Had the failed deletion left its mark in memory, this write would
  // have dropped A as well.
  EXPECT_EQ(h.Data().Read(kIndex), Index({a, x}));
}

// Which new items a save stores: a choice item when its content or its
// answer variants hold text, a fixed-answer item when its content or its
// answer does, a message when its text does.
TEST(EditorFlow, ANewItemIsStoredWhenAnyOfItsTextsHoldsSomething) {
  struct Case {
    const char* name;
    std::function<TUiScript()> kindAndTyping;  // from the kind prompt on
    bool asksPoints;
    bool asksMarks;     // a choice item's variants without a "+" line: saved after "Да"
    std::string texts;  // what VOData.Dat then holds; empty: nothing stored
    int kind;
    std::uint32_t answerPos;
  };
  const Case cases[] = {
      {"choice: answer variants only", [] { return TUiScript().Key(kbEnter).Key(kbTab).Type("+a"); }, true, false,
       Block("") + Block("+a"), 1, 2},
      {"choice: content only", [] { return TUiScript().Key(kbEnter).Type("Q"); }, true, true, Block("Q") + Block(""), 1,
       3},
      {"choice: nothing", [] { return TUiScript().Key(kbEnter); }, true, false, "", 1, 0},
      {"fixed: answer only", [] { return TUiScript().Key(kbDown).Key(kbEnter).Key(kbTab).Type("10"); }, true, false,
       Block("") + AnswerString("10"), 2, 2},
      {"fixed: content only, the answer empty", [] { return TUiScript().Key(kbDown).Key(kbEnter).Type("Q"); }, true,
       false, Block("Q") + AnswerString(""), 2, 3},
      {"fixed: nothing", [] { return TUiScript().Key(kbDown).Key(kbEnter); }, true, false, "", 2, 0},
      {"message: text", [] { return TUiScript().Key(kbUp).Key(kbEnter).Type("M"); }, false, false, Block("M"), 0, 0},
      {"message: nothing", [] { return TUiScript().Key(kbUp).Key(kbEnter); }, false, false, "", 0, 0},
  };
  for (const Case& c : cases) {
    TZuntaHarness h;
    TUiScript s = OpenEditor();
    TUiScript typing = c.kindAndTyping();
    for (auto& step : typing.Steps()) s.Steps().push_back(step);
    s.Key(kbF2);
    if (c.asksMarks) s.Type("Д");
    if (c.asksPoints) s.Type("6").Key(kbEnter);
    s.Check([&](const TUiScreen& screen) { EXPECT_EQ(screen.ModalRole(), "menu") << c.name; }).Key(kbEsc);
    Leave(s);
    RunTeacher(h, std::move(s));
    if (c.texts.empty()) {
      EXPECT_FALSE(h.Data().Has(kTexts)) << c.name;
      EXPECT_FALSE(h.Data().Has(kIndex)) << c.name;
      continue;
    }
    EXPECT_EQ(h.Data().Read(kTexts), c.texts) << c.name;
    EXPECT_EQ(h.Data().Read(kIndex), Index({{1, c.kind, c.asksPoints ? 6 : 0, 0, c.answerPos}})) << c.name;
  }
}

// The walk through a test (A, B of test 1, with a record of test 2 between
// them): where new items go and which item each command shows next.
TEST(EditorFlow, TheWalkThroughATest) {
  const std::string texts = Block("A") + Block("X") + Block("B");
  const TRecordBytes a{1, 0, 0, 0, 0}, x{2, 0, 0, 3, 0}, b{1, 0, 0, 6, 0};
  const TRecordBytes n{1, 0, 0, Size(texts), 0};
  const auto shows = [](std::string text) {
    return [text](const TUiScreen& screen) { EXPECT_EQ(Memos(screen), std::vector<std::string>{text}); };
  };
  const auto message = [](TUiScript& s) -> TUiScript& { return s.Check(ExpectKindPrompt).Key(kbUp).Key(kbEnter); };
  struct Case {
    const char* name;
    std::function<void(TUiScript&)> steps;
    std::string index;
  };
  const Case cases[] = {
      {"PgDn on an unsaved new item at the end stays there",
       [&](TUiScript& s) {
         s.Key(kbPgDn).Key(kbPgDn);
         message(s).Type("unsaved").Key(kbPgDn).Type("Н");
         message(s).Key(kbPgUp).Check(shows("B"));
       },
       Index({a, x, b})},
      {"a new item made in the editor of a new item goes to the end",
       [&](TUiScript& s) {
         s.Key(kbEsc).Type("Н");
         message(s).Key(kbEsc).Type("Н");
         message(s).Type("N").Key(kbF2).Key(kbEsc);
       },
       Index({a, x, b, n})},
      {"PgDn on an unsaved new item in front of A shows the item after A",
       [&](TUiScript& s) {
         s.Key(kbEsc).Type("Н");
         message(s).Key(kbPgDn).Check(shows("B"));
       },
       Index({a, x, b})},
      {"Esc at the kind prompt of a new item in front of B shows A",
       [&](TUiScript& s) { s.Key(kbPgDn).Key(kbEsc).Type("Н").Check(ExpectKindPrompt).Key(kbEsc).Check(shows("A")); },
       Index({a, x, b})},
      {"Esc at the kind prompt of a new item in front of A shows A",
       [&](TUiScript& s) { s.Key(kbEsc).Type("Н").Check(ExpectKindPrompt).Key(kbEsc).Check(shows("A")); },
       Index({a, x, b})},
      {"the menu's next and previous",
       [&](TUiScript& s) {
         // Two items begin with С: the letter moves the bar from
         // "~С~охранить задание" to "~С~ледующее задание" and back; a message
         // is saved at once and the menu opens again, the bar on its first
         // item, and from there С and Enter choose "~С~ледующее задание".
         s.Key(kbEsc).Type("С").Type("с").Key(kbEnter).Type("С").Key(kbEnter).Check(shows("B"));
         s.Key(kbEsc).Type("П").Check(shows("A"));  // "~П~редыдущее задание"
       },
       Index({{1, 0, 0, Size(texts), 0}, x, b})},
  };
  for (const Case& c : cases) {
    TZuntaHarness h;
    h.Data().Write(kTexts, texts);
    h.Data().Write(kIndex, Index({a, x, b}));
    TUiScript s = OpenEditor();
    s.Check(shows("A"));
    c.steps(s);
    Leave(s);
    RunTeacher(h, std::move(s));
    EXPECT_EQ(h.Data().Read(kIndex), c.index) << c.name;
  }
}

// On a folder that several PCs share, one teacher at a time edits the bank:
// a second one is told so and changes nothing, and the bank is free again as
// soon as the editor is left.
TEST(EditorFlow, TheBankHeldOnAnotherPcIsSaidAndLeftAlone) {
  TZuntaHarness h;
  const std::string index = Index({{1, 0, 0, 0, 0}});
  h.Data().Write(kTexts, Block("A"));
  h.Data().Write(kIndex, index);
  platform::TDiskFolder otherPc(h.Data().Path());
  auto held = std::make_unique<bank::TBankEditing>(bank::TBankEditing::Take(otherPc));
  ASSERT_TRUE(held->Held());
  TUiScript s;
  s.Key(kbEnter).Key(kbDown).Key(kbEnter).Check([&](const TUiScreen& screen) {
    EXPECT_TRUE(screen.Shows("Вопросы сейчас изменяет другой учитель"));
    held.reset();  // the other teacher is done
  });
  s.Key(kbEnter).Check([](const TUiScreen& screen) { EXPECT_EQ(screen.ModalRole(), "menu"); });
  s.Key(kbDown).Key(kbEnter).Type("1").Key(kbEnter).Check(
      [](const TUiScreen& screen) { EXPECT_EQ(Memos(screen), std::vector<std::string>{"A"}); });
  s.Key(kbEsc).Type("В").Check([&](const TUiScreen& screen) {
    EXPECT_EQ(screen.ModalRole(), "menu");
    EXPECT_TRUE(bank::TBankEditing::Take(otherPc).Held()) << "the bank is free while the main menu is open";
  });
  s.Key(kbEnd).Key(kbEnter);
  RunTeacher(h, std::move(s));
  EXPECT_EQ(h.Data().Read(kIndex), index);
}

// The editor starts from the bank as it is on disk, with what a teacher on
// another PC saved after this program started.
TEST(EditorFlow, TheEditorEditsTheBankAsSavedSince) {
  TZuntaHarness h;
  TUiScript s;
  s.Check([&](const TUiScreen&) {
    platform::TDiskFolder otherPc(h.Data().Path());
    bank::TItemIndex other;
    other.LoadIndex(otherPc);
    bank::TIndexRecord* item = other.InsertRecord(std::make_unique<bank::TIndexRecord>(1, bank::kMessageItem), nullptr);
    ASSERT_TRUE(bank::WriteItem(otherPc, other, *item, bank::ItemData{"New", "", "", {}}));
  });
  s.Key(kbEnter).Key(kbDown).Key(kbEnter).Type("1").Key(kbEnter).Check(
      [](const TUiScreen& screen) { EXPECT_EQ(Memos(screen), std::vector<std::string>{"New"}); });
  s.Key(kbPgDn).Key(kbUp).Key(kbEnter).Type("Mine").Key(kbF2).Key(kbEsc);
  Leave(s);
  RunTeacher(h, std::move(s));
  EXPECT_EQ(h.Data().Read(kTexts), Block("New") + Block("Mine"));
  EXPECT_EQ(h.Data().Read(kIndex), Index({{1, 0, 0, 0, 0}, {1, 0, 0, 5, 0}}));
}
