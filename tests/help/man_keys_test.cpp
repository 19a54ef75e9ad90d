// The KEYS section of zunta(1): in both built manual pages, in front of the
// FILES section, with a subsection for every screen that has an F1 help and
// every key of that help; and how a section is put into a page.
#include "help/man_keys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "help/screen_help.h"
#include "platform/cp866.h"

namespace {

// Binary mode keeps the bytes as they are in the file. A file that cannot be opened gives an empty
// string, which callers have to check for.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The path is appended to ZUNTA_BINARY_DIR and so begins with a slash. The headings include their
// newline, so a longer heading with the same beginning does not match.
struct TPage {
  const char* path;  // in the build tree
  help::TManLanguage language;
  const char* keysHeading;
  const char* filesHeading;
};

// The order matters: ThePagesSayWhatTheHelpSays takes entry 0 as the English page and entry 1 as
// the Russian one.
const TPage kPages[] = {
    {"/packaging/man/man1/zunta.1", help::TManLanguage::kEnglish, ".SH KEYS\n", ".SH FILES\n"},
    {"/packaging/man/ru/zunta.1", help::TManLanguage::kRussian, ".SH КЛАВИШИ\n", ".SH ФАЙЛЫ\n"},
};

// What roff makes of a text line: "\e" is a backslash, "\&" nothing.
std::string Unescaped(std::string text) {
  // Other escapes stay as they are. The test below depends on that, since it looks for \fB and \fR
  // around the key names.
  for (std::size_t at = text.find('\\'); at != std::string::npos; at = text.find('\\', at + 1)) {
    if (text.compare(at, 2, "\\e") == 0) text.replace(at, 2, "\\");
    if (text.compare(at, 2, "\\&") == 0) text.erase(at, 2);
  }
  return text;
}

}  // namespace

TEST(ManKeys, BothPagesHoldTheKeysOfEveryScreenBeforeTheirFiles) {
  for (const TPage& page : kPages) {
    SCOPED_TRACE(page.path);
    const std::string text = Read(std::string(ZUNTA_BINARY_DIR) + page.path);
    ASSERT_FALSE(text.empty());
    const std::size_t keys = text.find(page.keysHeading), files = text.find(page.filesHeading);
    ASSERT_NE(keys, std::string::npos);
    ASSERT_NE(files, std::string::npos);
    EXPECT_LT(keys, files);
    // Searching from keys + 1 passes over the heading already found, so any hit is a second one.
    EXPECT_EQ(text.find(page.keysHeading, keys + 1), std::string::npos) << "two KEYS sections";
    const std::string section = Unescaped(text.substr(keys, files - keys));
    const bool english = page.language == help::TManLanguage::kEnglish;
    std::size_t screens = 0;
    for (const help::TScreenHelp& screen : help::Screens()) {
      // The English page gives the English title with the Russian one in brackets, as that is what
      // the screen shows. Only the Russian texts are converted from CP866; the English ones are
      // used as they are.
      const std::string title = english ? std::string(screen.TitleEnglish) + " (" + cp866::ToUtf8(screen.Title) + ")"
                                        : cp866::ToUtf8(screen.Title);
      const std::size_t at = section.find(".SS \"" + title + "\"\n");
      ASSERT_NE(at, std::string::npos) << title;
      ++screens;
      // The text is cut at the next subsection, so that a key listed only under another screen
      // does not count for this one. The last screen has no next subsection and runs to the end of
      // the section.
      const std::size_t next = section.find(".SS ", at + 1);
      const std::string own = section.substr(at, next == std::string::npos ? std::string::npos : next - at);
      for (const help::TKeyHelp& key : screen.Keys) {
        const std::string names = english ? std::string(key.KeysEnglish) : cp866::ToUtf8(key.Keys);
        const std::string action = english ? std::string(key.ActionEnglish) : cp866::ToUtf8(key.Action);
        // An entry must match as a whole: the .TP request, the key names in bold on one line, and
        // the action on the line after it.
        EXPECT_NE(own.find(".TP\n\\fB" + names + "\\fR\n" + action + "\n"), std::string::npos)
            << title << ": " << names;
      }
    }
    EXPECT_EQ(screens, help::Screens().size());
  }
}

// A few lines written out by hand, as a reader of each page finds them.
TEST(ManKeys, ThePagesSayWhatTheHelpSays) {
  // The expected lines below are literals and not built from help::Screens(), so a mistake in the
  // help tables cannot change both sides alike.
  const std::string english = Read(std::string(ZUNTA_BINARY_DIR) + kPages[0].path);
  const std::string russian = Read(std::string(ZUNTA_BINARY_DIR) + kPages[1].path);
  EXPECT_NE(english.find(".SS \"Class list (pupil editor) (Список классов (редактор учащихся))\"\n"),
            std::string::npos);
  EXPECT_NE(english.find(".TP\n\\fBIns\\fR\nadd a class: type its name (up to 25 characters) and press Enter\n"),
            std::string::npos);
  EXPECT_NE(russian.find(".SS \"Список классов (редактор учащихся)\"\n"), std::string::npos);
  EXPECT_NE(russian.find(".TP\n\\fBIns\\fR\nдобавить класс: набрать его название (до 25 знаков) и нажать Enter\n"),
            std::string::npos);
  EXPECT_NE(russian.find(".TP\n\\fBF1\\fR\nпомощь по экрану, на котором нажата; Esc закрывает её\n"),
            std::string::npos);
}

// groff reads both pages without a warning.
TEST(ManKeys, ThePagesFormatWithoutWarnings) {
  for (const TPage& page : kPages) {
    // -ww turns on all warnings and -z suppresses the formatted page, so with standard error sent
    // to the pipe, any output at all is a complaint. -k lets groff read the UTF-8 text of the
    // Russian page.
    const std::string command =
        "LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z '" + std::string(ZUNTA_BINARY_DIR) + page.path + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
    // The exit status is checked as well as the output. A shell that cannot find groff ends with a
    // non-zero status, so the test fails then instead of passing unrun.
    EXPECT_EQ(::pclose(pipe), 0) << page.path;
    EXPECT_EQ(output, "") << page.path;
  }
}

// An existing section is replaced up to the next .SH or the end of the page, so "old" and "older"
// both go. Without one, the new section goes in front of FILES, and without either heading the
// page comes back unchanged.
TEST(ManKeys, ASectionReplacesTheOneThereOrGoesInFrontOfTheNamedOne) {
  struct TCase {
    const char* name;
    std::string page;
    std::string expected;
  };
  const std::string section = ".SH KEYS\nnew\n";
  const TCase cases[] = {
      {"in front of FILES", ".SH NAME\nx\n.SH FILES\nf\n", ".SH NAME\nx\n.SH KEYS\nnew\n.SH FILES\nf\n"},
      {"replacing the old one", ".SH NAME\nx\n.SH KEYS\nold\nolder\n.SH FILES\nf\n",
       ".SH NAME\nx\n.SH KEYS\nnew\n.SH FILES\nf\n"},
      {"an old one at the end", ".SH NAME\nx\n.SH KEYS\nold\n", ".SH NAME\nx\n.SH KEYS\nnew\n"},
      {"neither heading: the page as it is", ".SH NAME\nx\n", ".SH NAME\nx\n"},
      {"a heading only begun is none", ".SH NAME\nx\n.SH FILESX\nf\n", ".SH NAME\nx\n.SH FILESX\nf\n"},
      {"FILES first", ".SH FILES\nf\n", ".SH KEYS\nnew\n.SH FILES\nf\n"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(help::WithKeysSection(c.page, ".SH KEYS", section, ".SH FILES"), c.expected) << c.name;
  }
  // The section includes its own heading and stops before the next .SH. A page without the heading
  // gives an empty string.
  EXPECT_EQ(help::KeysSectionOf(".SH A\n.SH KEYS\nk\n.SH B\n", ".SH KEYS"), ".SH KEYS\nk\n");
  EXPECT_EQ(help::KeysSectionOf(".SH A\n", ".SH KEYS"), "");
}

TEST(ManKeys, TheSectionIsMadeOfTheHelpTextsInEachLanguage) {
  for (const help::TManLanguage language : {help::TManLanguage::kEnglish, help::TManLanguage::kRussian}) {
    const std::string section = help::ManKeysSection(language);
    // rfind with position 0 can match only at the very start, so this checks that the section
    // begins with its heading.
    EXPECT_EQ(section.rfind(help::ManKeysHeading(language) + "\n", 0), 0u);
    // The loop below depends on this newline too, as it handles a line only on reaching the '\n'
    // that ends it.
    EXPECT_EQ(section.back(), '\n');
    // No line of text that roff would take for a request.
    std::size_t lineStart = 0;
    // True while the line being read follows .TP or .br, where text is expected. Roff takes a line
    // starting with a full stop or an apostrophe as a request, so such text would not be printed.
    bool textLine = false;
    for (std::size_t at = 0; at < section.size(); ++at) {
      if (section[at] != '\n') continue;
      const std::string line = section.substr(lineStart, at - lineStart);
      if (textLine) {
        EXPECT_FALSE(line.starts_with(".") || line.starts_with("'")) << line;
      }
      textLine = line == ".TP" || line == ".br";
      lineStart = at + 1;
    }
  }
}
