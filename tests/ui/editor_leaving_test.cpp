// What the item editors ask before work is lost or saved so that no pupil
// could answer right: leaving an item changed since it was saved asks
// "Сохранить изменения?" (Да keeps the work, Нет drops it, Отмена stays), and
// saving choice variants with no "+" line asks first, with several offers an
// item of several right variants. The bank's bytes and the side file
// afterwards are built from the layouts (support/layout_bytes.h).
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/layout_bytes.h"
#include "toolkit/headless/ui_screen.h"
#include "ui/ui_checks.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

const std::string kIndex = "Indexes.Dat";
const std::string kTexts = "VOData.Dat";

// Teacher mode (the empty password of a fresh folder), "~Р~едактор вопросов",
// test 1.
TUiScript OpenEditor() {
  TUiScript s;
  s.Key(kbEnter).Key(kbDown).Key(kbEnter).Type("1").Key(kbEnter);
  return s;
}

std::string FocusedButton(const TUiScreen& screen) {
  for (const TViewInfo& child : screen.Modal().Children)
    if (child.Role == "button" && child.Focused) return TextUtf8(child);
  return "<none>";
}

std::uint32_t Size(const std::string& bytes) { return static_cast<std::uint32_t>(bytes.size()); }

void RunTeacher(TZuntaHarness& h, TUiScript s, const std::string& name) {
  const TZuntaRun run = h.Run(std::move(s), {"/T"});
  EXPECT_EQ(run.exitCode, 0) << name << ": " << run.failure;
}

}  // namespace

// Test 1: a choice item A (4 points) and a message B. A's text is changed
// to "A!" and the editor left four ways; each of the question's answers.
TEST(EditorLeaving, LeavingAChangedItemAsksWhetherToSaveAndDoesWhatTheAnswerSays) {
  const std::string texts = TextBlock("A") + TextBlock("+a") + TextBlock("B");
  const std::string a = IndexRecord(1, 1, 4, 0, 3), b = IndexRecord(1, 0, 0, 7, 0);
  const std::string savedTexts = texts + TextBlock("A!") + TextBlock("+a");
  const std::string savedIndex = IndexRecord(1, 1, 4, Size(texts), Size(texts) + 4) + b;
  struct TWay {
    const char* name;
    std::function<void(TUiScript&)> leave;
    // Where the editor went, checked on the screen, and back to the main menu
    // from there without changing anything more.
    std::function<void(const TUiScreen&, const std::string&)> arrived;
    std::function<void(TUiScript&)> toMainMenu;
  };
  const auto showsMemos = [](std::vector<std::string> memos) {
    return [memos](const TUiScreen& screen, const std::string& name) { EXPECT_EQ(Memos(screen), memos) << name; };
  };
  const auto leaveEditor = [](TUiScript& s) { s.Key(kbEsc).Type("В"); };
  const TWay ways[] = {
      {"PgDn", [](TUiScript& s) { s.Key(kbPgDn); }, showsMemos({"B"}), leaveEditor},
      {"PgUp, the first item: the item read anew", [](TUiScript& s) { s.Key(kbPgUp); }, nullptr, leaveEditor},
      {"the menu's \"Новое задание\"", [](TUiScript& s) { s.Key(kbEsc).Type("Н"); },
       [](const TUiScreen& screen, const std::string& name) {
         EXPECT_EQ(screen.ModalTitle(), "Выберите тип вопроса") << name;
       },
       [&](TUiScript& s) {
         s.Key(kbEsc);  // no new item: back to A
         leaveEditor(s);
       }},
      {"the menu's \"Выход\"", [&](TUiScript& s) { leaveEditor(s); },
       [](const TUiScreen& screen, const std::string& name) {
         EXPECT_EQ(screen.ModalRole(), "menu") << name;
         EXPECT_TRUE(screen.Shows("Редактор учащихся")) << name;  // the main menu
       },
       [](TUiScript&) {}},
  };
  enum class TAnswer { kYes, kNo, kCancel };
  struct TReply {
    const char* name;
    std::function<void(TUiScript&)> keys;
    TAnswer answer;
  };
  const TReply replies[] = {
      {"Enter: Да, the default, then the points offered", [](TUiScript& s) { s.Key(kbEnter).Key(kbEnter); },
       TAnswer::kYes},
      {"н: Нет", [](TUiScript& s) { s.Type("н"); }, TAnswer::kNo},
      {"Отмена", [](TUiScript& s) { s.Key(kbRight).Key(kbRight).Key(kbEnter); }, TAnswer::kCancel},
      {"Esc", [](TUiScript& s) { s.Key(kbEsc); }, TAnswer::kCancel},
  };
  for (const TWay& way : ways) {
    for (const TReply& reply : replies) {
      const std::string name = std::string(way.name) + ", " + reply.name;
      TZuntaHarness h;
      h.Data().Write(kTexts, texts);
      h.Data().Write(kIndex, a + b);
      TUiScript s = OpenEditor();
      s.Key(kbEnd).Type("!");
      way.leave(s);
      s.Check([&](const TUiScreen& screen) {
        EXPECT_EQ(screen.ModalTitle(), "Подтверждение") << name;
        EXPECT_TRUE(screen.Shows("Сохранить изменения?")) << name;
        EXPECT_EQ(FocusedButton(screen), "Да") << name;
        EXPECT_TRUE(screen.Shows("Отмена")) << name;
      });
      reply.keys(s);
      if (reply.answer == TAnswer::kCancel) {
        s.Check([&](const TUiScreen& screen) {
          EXPECT_EQ(screen.ModalTitle(), "Редактор вопросов") << name;
          EXPECT_EQ(Memos(screen), (std::vector<std::string>{"A!", "+a"})) << name;
        });
        s.Key(kbEsc).Type("В").Type("Н");  // leave now without the work
      } else {
        s.Check([&](const TUiScreen& screen) {
          if (way.arrived)
            way.arrived(screen, name);
          else
            EXPECT_EQ(Memos(screen), (std::vector<std::string>{reply.answer == TAnswer::kYes ? "A!" : "A", "+a"}))
                << name;
        });
        way.toMainMenu(s);
      }
      s.Key(kbEnd).Key(kbEnter);
      RunTeacher(h, std::move(s), name);
      const bool saved = reply.answer == TAnswer::kYes;
      EXPECT_EQ(h.Data().Read(kTexts), saved ? savedTexts : texts) << name;
      EXPECT_EQ(h.Data().Read(kIndex), saved ? savedIndex : a + b) << name;
    }
  }
}

// No question when nothing is lost: a change typed and taken back, or one
// saved before leaving.
TEST(EditorLeaving, NoQuestionWhenNothingWouldBeLost) {
  struct TCase {
    const char* name;
    std::function<void(TUiScript&)> edit;
    std::string texts;
  };
  const TCase cases[] = {
      {"typed and deleted again", [](TUiScript& s) { s.Type("x").Key(kbBack); }, TextBlock("M")},
      {"saved", [](TUiScript& s) { s.Type("x").Key(kbF2).Key(kbEsc); }, TextBlock("M") + TextBlock("xM")},
  };
  for (const TCase& c : cases) {
    TZuntaHarness h;
    h.Data().Write(kTexts, TextBlock("M"));
    h.Data().Write(kIndex, IndexRecord(1, 0, 0, 0, 0));
    TUiScript s = OpenEditor();
    c.edit(s);
    s.Key(kbPgDn).Check(
        [&](const TUiScreen& screen) { EXPECT_EQ(screen.ModalTitle(), "Выберите тип вопроса") << c.name; });
    s.Key(kbEsc).Key(kbEsc).Type("В").Key(kbEnd).Key(kbEnter);
    RunTeacher(h, std::move(s), c.name);
    EXPECT_EQ(h.Data().Read(kTexts), c.texts) << c.name;
  }
}

// Answer variants with no line a session takes as right ask before they are
// stored ("Нет", the default, goes back to the editor); exactly one asks
// nothing.
TEST(EditorLeaving, SavingChoiceVariantsWithoutOneRightLineAsksFirst) {
  struct TCase {
    const char* name;
    std::string variants;  // typed, lines separated by Enter
    const char* question;  // a part of the question; none for no question
  };
  const TCase cases[] = {
      {"no + line", "a\nb", "Ни один вариант ответа не начинается со знака \"+\""},
      {"a + not at the start", "a+\n b", "Ни один вариант ответа не начинается со знака \"+\""},
      {"one + line", "a\n+b", nullptr},
  };
  for (const TCase& c : cases) {
    for (const bool yes : {false, true}) {
      const std::string name = std::string(c.name) + (yes ? ", Да" : ", Нет");
      if (!c.question && !yes) continue;
      TZuntaHarness h;
      TUiScript s = OpenEditor();
      s.Key(kbEnter).Type("Q").Key(kbTab);
      std::string typed;
      for (const char ch : c.variants) {
        if (ch == '\n') {
          s.Type(typed).Key(kbEnter);
          typed.clear();
        } else {
          typed += ch;
        }
      }
      s.Type(typed).Key(kbF2);
      std::string variants = c.variants;
      for (std::size_t at = variants.find('\n'); at != std::string::npos; at = variants.find('\n', at + 2))
        variants.replace(at, 1, "\r\n");
      if (c.question) {
        s.Check([&](const TUiScreen& screen) {
          EXPECT_EQ(screen.ModalTitle(), "Подтверждение") << name;
          EXPECT_TRUE(screen.Shows(c.question)) << name;
          EXPECT_EQ(FocusedButton(screen), "Нет") << name;
        });
        if (yes) s.Key(kbLeft);
        s.Key(kbEnter);
      }
      if (!yes) {
        s.Check([&](const TUiScreen& screen) {
          EXPECT_EQ(screen.ModalTitle(), "Редактор вопросов") << name;
          EXPECT_EQ(Memos(screen), (std::vector<std::string>{"Q", variants})) << name;
        });
        s.Key(kbEsc).Type("В").Type("Н");
      } else {
        s.Check([&](const TUiScreen& screen) { EXPECT_TRUE(screen.Shows("Задайте балл сложности вопроса")) << name; });
        s.Type("2").Key(kbEnter).Key(kbEsc).Key(kbEsc).Type("В");
      }
      s.Key(kbEnd).Key(kbEnter);
      RunTeacher(h, std::move(s), name);
      if (yes) {
        EXPECT_EQ(h.Data().Read(kTexts), TextBlock("Q") + TextBlock(variants)) << name;
        EXPECT_EQ(h.Data().Read(kIndex), IndexRecord(1, 1, 2, 0, 3)) << name;
      } else {
        EXPECT_FALSE(h.Data().Has(kTexts)) << name;
      }
    }
  }
}

// Several "+" lines offer the several-right-variants kind. "Да" (the
// default) stores the item as that kind stores it, the old files holding the
// first right variant and the side file the definition, all or nothing, and
// it opens again in the kind's editor; "Нет" stores the variants as typed,
// the last marked counting; "Отмена" and Esc go back to the editor with
// nothing stored.
TEST(EditorLeaving, SeveralRightLinesOfferAnItemOfSeveralRightVariants) {
  const std::string typed = "+a\r\n+b\r\nc";
  struct TCase {
    const char* name;
    std::function<void(TUiScript&)> answer;
    enum { kSeveral, kAsTyped, kNothing } stored;
  };
  const TCase cases[] = {
      {"Да", [](TUiScript& s) { s.Key(kbEnter); }, TCase::kSeveral},
      {"Нет", [](TUiScript& s) { s.Type("Н"); }, TCase::kAsTyped},
      {"Отмена", [](TUiScript& s) { s.Key(kbRight).Key(kbRight).Key(kbEnter); }, TCase::kNothing},
      {"Esc", [](TUiScript& s) { s.Key(kbEsc); }, TCase::kNothing},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TZuntaHarness h;
    TUiScript s = OpenEditor();
    s.Key(kbEnter).Type("Q").Key(kbTab).Type("+a").Key(kbEnter).Type("+b").Key(kbEnter).Type("c").Key(kbF2);
    s.Check([&](const TUiScreen& screen) {
      EXPECT_EQ(screen.ModalTitle(), "Подтверждение");
      EXPECT_TRUE(screen.Shows("Знак \"+\" стоит в начале нескольких вариантов ответа (2)"));
      EXPECT_TRUE(screen.Shows("несколькими верными ответами?"));
      EXPECT_TRUE(screen.Shows("Нет - сохранить как есть: верным будет считаться только последний из них."));
      EXPECT_EQ(FocusedButton(screen), "Да");
    });
    c.answer(s);
    if (c.stored == TCase::kNothing) {
      s.Check([&](const TUiScreen& screen) {
        EXPECT_EQ(screen.ModalTitle(), "Редактор вопросов");
        EXPECT_EQ(Memos(screen), (std::vector<std::string>{"Q", typed}));
      });
      s.Key(kbEsc).Type("В").Type("Н");
    } else {
      s.Type("2").Key(kbEnter).Key(kbEsc).Key(kbEsc).Type("В");
    }
    s.Key(kbEnd).Key(kbEnter);
    RunTeacher(h, std::move(s), c.name);

    if (c.stored == TCase::kNothing) {
      EXPECT_FALSE(h.Data().Has(kTexts));
      EXPECT_FALSE(h.Data().Has("Test001.jsn"));
      continue;
    }
    const bool several = c.stored == TCase::kSeveral;
    EXPECT_EQ(h.Data().Read(kTexts), TextBlock("Q") + TextBlock(several ? "+a\r\nb\r\nc" : typed));
    const std::string index = h.Data().Read(kIndex);
    ASSERT_EQ(index.size(), 19u);
    EXPECT_EQ(index.substr(0, 11), IndexRecord(1, 1, 2, 0, 3).substr(0, 11));
    if (!several) {
      EXPECT_EQ(index, IndexRecord(1, 1, 2, 0, 3));
      EXPECT_FALSE(h.Data().Has("Test001.jsn"));
      continue;
    }
    const std::string id = IdTextAt(index, 0);
    EXPECT_NE(id, "0000000000000000");
    const auto side = nlohmann::json::parse(h.Data().Read("Test001.jsn"));
    EXPECT_EQ(side["items"][id], nlohmann::json::parse(R"({"kind":"several","variants":[{"text":"a","right":true},)"
                                                       R"({"text":"b","right":true},{"text":"c"}],"scoring":"all"})"));

    // Opened again, in the kind's editor: both right variants marked, all
    // or nothing chosen beside the choice of partial credit.
    TUiScript again = OpenEditor();
    again.Check([&](const TUiScreen& screen) {
      EXPECT_EQ(Memos(screen), (std::vector<std::string>{"Q", typed}));
      EXPECT_TRUE(screen.Shows("верных может быть несколько"));
      EXPECT_TRUE(screen.Shows("Частичный зачёт (доля баллов)"));
    });
    again.Key(kbEsc).Type("В").Key(kbEnd).Key(kbEnter);
    RunTeacher(h, std::move(again), "again");
  }
}
