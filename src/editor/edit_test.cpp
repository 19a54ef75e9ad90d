#include "editor/edit_test.h"

#include <memory>
#include <optional>

#include "data/side/item_ids.h"
#include "data/side/item_kind_fit.h"
#include "data/side/test_side_file.h"
#include "editor/choice_item_editor.h"
#include "editor/fixed_answer_item_editor.h"
#include "editor/item_kind_dialog.h"
#include "editor/kind_item_editor.h"
#include "editor/message_item_editor.h"
#include "editor/test_number_dialog.h"
#include "kit/commands.h"
#include "platform/cp866.h"
#include "toolkit/message_box.h"

namespace {

// The editor of the item's kind: the new kind its side data define while they
// fit it, else the old kind it is stored as.
std::unique_ptr<TItemEditor> MakeEditor(TEditorContext& context, const TNewItemKind& kind, std::uint8_t test,
                                        bank::TIndexRecord* current, const bank::TIndexRecord* following) {
  if (current) {
    const side::TSideFileRead read = side::ReadTestSideFile(context.Folder, test);
    side::TItemKindNow now = side::KindOfItem(context.Folder, read.File, side::TItemIdCensus(context.Index), *current);
    if (now.Fit == side::TKindFit::kApplies)
      return std::make_unique<TKindItemEditor>(context, test, current, following, side::NewKindOf(now.Kind),
                                               std::move(now.Kind));
  } else if (kind.Kind) {
    return std::make_unique<TKindItemEditor>(context, test, current, following, *kind.Kind);
  }
  switch (kind.Stored) {
    case bank::kMessageItem: return std::make_unique<TMessageItemEditor>(context, test, current, following);
    case bank::kChoiceItem: return std::make_unique<TChoiceItemEditor>(context, test, current, following);
    case bank::kFixedAnswerItem: return std::make_unique<TFixedAnswerItemEditor>(context, test, current, following);
    default: return nullptr;
  }
}

}  // namespace

void EditTest(TEditorContext& context) {
  TProgram& program = context.Program;
  const std::optional<std::uint8_t> number = TTestNumberDialog::Ask(program.Desktop());
  if (!number) return;
  const std::uint8_t test = *number;
  // A side file that cannot be used holds the test: the teacher learns why
  // now, not from a pupil.
  if (const side::TSideFileRead read = side::ReadTestSideFile(context.Folder, test); !read.Usable())
    MessageBox(program, read.Message, mfWarning | mfOKButton);
  std::uint16_t position = 0;
  bank::TIndexRecord* current = context.Index.NthOfTest(test, 0);
  bank::TIndexRecord* following = context.Index.NthOfTest(test, 1);
  TCommand command{};
  do {
    // A new item's kind is asked first, over the whole screen.
    const std::optional<TNewItemKind> kind =
        current ? TNewItemKind{current->Kind, std::nullopt} : TItemKindDialog::Ask(program);
    if (!kind) {
      command = cmPrevItem;  // the kind prompt was cancelled: a step back
    } else if (std::unique_ptr<TItemEditor> editor = MakeEditor(context, *kind, test, current, following)) {
      command = program.Desktop().ExecView(*editor);
    } else {
      // Only a damaged index holds a record of another kind: it has no
      // editor, so it is stepped past in the direction the teacher went.
      MessageBox(program, "Задание неизвестного вида пропущено."_cp, mfWarning | mfOKButton);
      command = command == cmPrevItem && position > 0 ? cmPrevItem : cmNextItem;
    }

    if (command == cmNextItem && context.Index.NthOfTest(test, position)) ++position;
    if (command == cmPrevItem && position > 0) --position;
    if (command == cmNewItem) {
      // The new item goes in front of the one that was shown.
      following = current;
      current = nullptr;
    } else {
      current = context.Index.NthOfTest(test, position);
      following = context.Index.NthOfTest(test, static_cast<std::uint16_t>(position + 1));
    }
  } while (command != cmLeave);
}
