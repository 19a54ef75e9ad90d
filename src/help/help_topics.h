// The screens that have a help text: each is a help context of the toolkit
// (a number the screen's view carries), which chooses what F1 explains there
// and which keys the status line shows.
#pragma once

#include <cstdint>

namespace help {

enum class TTopic : std::uint16_t {
  kNone = 0,
  // The keys every screen takes, shown with each screen's own.
  kEveryScreen,
  kPassword,
  kMainMenuPupil,
  kMainMenuTeacher,
  kClassList,
  kClassListEditing,
  kPupilList,
  kPupilListEditing,
  kNamePrompt,
  kPinEntry,
  kTestChooser,
  kMessageView,
  kChoiceView,
  kFixedAnswerView,
  kSessionMenu,
  kResults,
  kSessionAnswers,
  kStatisticsMenu,
  kTestNumber,
  kItemKind,
  kChoiceEditor,
  kFixedAnswerEditor,
  kMessageEditor,
  kEditorMenu,
  kDifficulty,
  kTestSettings,
  kItemPicture,
  kPacking,
  kDeletingStatistics,
  kMonitor,
  kPinLength,
  kPinSheet,
  kHelp,
  kSeveralView,
  kNumberView,
  kOrderingView,
  kMatchingView,
  kKindEditor,
};

// The toolkit's help context of a topic, and back.
constexpr std::uint16_t HelpCtx(TTopic topic) { return static_cast<std::uint16_t>(topic); }
constexpr TTopic TopicOf(std::uint16_t helpCtx) { return static_cast<TTopic>(helpCtx); }

}  // namespace help
