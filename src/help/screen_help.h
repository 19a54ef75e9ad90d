// The help of every screen, in one place: what the screen is for and every
// key that works there, in Russian (cp866) for the F1 help and in English for
// the manual page, which shows the Russian texts as well. Both manual pages'
// KEYS sections are made from these texts (man_keys.h), so the program and
// its manual never disagree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "help/help_topics.h"

namespace help {

// One key, or a few keys that do one thing, and what they do there.
struct TKeyHelp {
  std::string_view Keys;         // cp866
  std::string_view Action;       // cp866
  std::string_view KeysEnglish;  // UTF-8
  std::string_view ActionEnglish;
};

struct TScreenHelp {
  TTopic Topic = TTopic::kNone;
  std::string_view Title;  // cp866
  std::string_view TitleEnglish;
  // What the screen is for, in paragraphs separated by '\n'.
  std::string About;  // cp866
  std::string AboutEnglish;
  std::vector<TKeyHelp> Keys;
};

// Every screen's help, kEveryScreen first, then in the order of the topics.
const std::vector<TScreenHelp>& Screens();
// The help of `topic`, none for kNone and for a number that is no topic.
const TScreenHelp* ScreenHelpOf(TTopic topic);

}  // namespace help
