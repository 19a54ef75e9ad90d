/*
 * Carries one item from loading to storing or deletion. A derived constructor binds its controls
 * and then calls LoadItem, which fills them and takes a snapshot; leaving compares the controls
 * with that snapshot. Keys are turned into commands first, so that menu and keyboard share one
 * path, and both F2 and leaving save through SaveWork. Rec points at the edited record, which is
 * owned either by the index or by newRecord_; InIndex tells which, and storing has to keep the
 * three in step.
 */
#include "editor/item_editor.h"

#include "data/bank/item_text_file.h"
#include "data/side/item_ids.h"
#include "data/side/picture_attach.h"
#include "editor/difficulty_dialog.h"
#include "editor/item_picture_dialog.h"
#include "editor/item_side_update.h"
#include "editor/test_settings_dialog.h"
#include "kit/commands.h"
#include "platform/cp866.h"
#include "toolkit/input_box.h"
#include "toolkit/message_box.h"
#include "toolkit/static_text.h"

namespace {

constexpr std::string_view kDeleteQuestion = "Действительно хотите удалить этот вопрос?"_cp;
constexpr std::string_view kNotSaved = "Сохранить задание не удалось; банк вопросов остался прежним."_cp;
constexpr std::string_view kNotDeleted = "Удалить задание не удалось; банк вопросов остался прежним."_cp;
constexpr std::string_view kSaveChanges = "\x03Сохранить изменения?"_cp;
constexpr std::string_view kSaveBeforePicture =
    "Рисунок прикрепляется к сохранённому вопросу: сначала сохраните его (F2)."_cp;

TRect EditorBounds(const TGroup& desktop, int bottomCut) {
  return {0, 0, desktop.Width(), desktop.Height() - bottomCut};
}

// The fields of a record that a store changes, to put back when it failed.
struct TStoredFields {
  explicit TStoredFields(const bank::TIndexRecord& record)
      : Points(record.Points), TextPos(record.TextPos), AnswerPos(record.AnswerPos) {}
  void RestoreTo(bank::TIndexRecord& record) const {
    record.Points = Points;
    record.TextPos = TextPos;
    record.AnswerPos = AnswerPos;
  }
  std::uint8_t Points;
  std::int32_t TextPos, AnswerPos;
};

}  // namespace

// Without `current` the editor makes a record of its own, owned by newRecord_, so that Rec can be
// used the same way for new and stored items.
TItemEditor::TItemEditor(TEditorContext& context, std::uint8_t test, bank::TIndexRecord* current,
                         const bank::TIndexRecord* following, std::uint8_t kind, std::string title, int bottomCut)
    : TDialog(EditorBounds(context.Program.Desktop(), bottomCut), std::move(title)),
      Context(context),
      baseTitle_(Title()),
      Rec(current),
      NextRec(following),
      InIndex(current != nullptr) {
  if (!current) {
    newRecord_ = std::make_unique<bank::TIndexRecord>(test, kind);
    Rec = newRecord_.get();
  }
}

TItemEditor::~TItemEditor() = default;

// Has to run after the controls are bound: one bound later would not be filled, and any text in it
// would count as a change, since the snapshot has nothing for it.
void TItemEditor::LoadItem() {
  if (InIndex) {
    bank::ItemData data;
    ReadInto(data);
    DistributeData(data);
    ShowPictureInTitle();
  }
  // As the controls hold them: a text cut to what a control takes is no change.
  kept_ = CollectData();
  keptOptions_ = OptionsState();
}

void TItemEditor::ReadInto(bank::ItemData& data) { bank::ReadItem(Context.Folder, Rec, data, Rec->Kind); }

void TItemEditor::AfterStore() {
  if (const std::optional<std::string> fault = DropItemKind(Context.Folder, *Rec)) ReportFailure(*fault);
}

bool TItemEditor::Changed() const {
  const bank::ItemData now = CollectData();
  for (const TBinding& binding : bindings_)
    if (now.*binding.Field != kept_.*binding.Field) return true;
  return OptionsState() != keptOptions_;
}

// A field that no control is bound to stays as ItemData makes it; nothing of it is carried over
// from the item that was loaded.
bank::ItemData TItemEditor::CollectData() const {
  bank::ItemData data;
  for (const TBinding& binding : bindings_) data.*binding.Field = binding.Get();
  return data;
}

void TItemEditor::DistributeData(const bank::ItemData& data) {
  for (const TBinding& binding : bindings_) binding.Set(data.*binding.Field);
}

bool TItemEditor::IsEmpty(const bank::ItemData& data) const {
  for (const TBinding& binding : bindings_)
    if (!(data.*binding.Field).empty()) return false;
  return true;
}

TMemo& TItemEditor::InsertMemoInBox(const TRect& box) {
  Insert(std::make_unique<TInputBox>(box));
  return Insert(std::make_unique<TMemo>(box.Grown(-1, -1), bank::kMaxTextLength));
}

TLabel& TItemEditor::InsertLabel(const TRect& bounds, std::string_view text, TView* link) {
  return Insert(std::make_unique<TLabel>(bounds, TStaticText::kCenterMark + std::string(text), link));
}

TMemo& TItemEditor::InsertContentMemo(int bottom) {
  const int w = Width();
  TMemo& memo = InsertMemoInBox({10, 14, w - 20, bottom});
  InsertLabel({w / 2 - 75, 1, w / 2 + 75, 14}, "Содержание вопроса"_cp, &memo);
  Bind(memo, &bank::ItemData::Text);
  return memo;
}

void TItemEditor::HandleEvent(TEvent& event) {
  // The keys stand for the editor menu's commands.
  if (event.What == evKeyDown) {
    // The event is rewritten in place and falls through to the command part below; a key not
    // listed stays a key event and goes to the dialog.
    switch (event.KeyCode) {
      case kbPgUp: event = TEvent::CommandEvent(cmPrevItem); break;
      case kbPgDn: event = TEvent::CommandEvent(cmNextItem); break;
      case kbF2: event = TEvent::CommandEvent(cmSaveItem); break;
      case kbF8: event = TEvent::CommandEvent(cmDeleteItem); break;
      case kbF4: event = TEvent::CommandEvent(cmItemPicture); break;
      default: break;
    }
  }
  if (event.What != evCommand) {
    TDialog::HandleEvent(event);
    return;
  }
  const TCommand command = event.Command;
  if (command == cmSaveItem) {
    ClearEvent(event);
    SaveItem();
  } else if (command == cmDeleteItem) {
    ClearEvent(event);
    ConfirmDelete();
  } else if (command == cmTestSettings) {
    ClearEvent(event);
    TTestSettingsDialog::Edit(Context.Program, Context.Folder, Rec->Test);
  } else if (command == cmItemPicture) {
    ClearEvent(event);
    EditPicture();
  } else if (command == cmNextItem || command == cmPrevItem || command == cmNewItem || command == cmLeave) {
    ClearEvent(event);
    // The command itself becomes the result of the run: EditTest reads from it whether to step on,
    // step back, start a new item or stop.
    if (MayLeave()) EndModal(command);
  } else {
    TDialog::HandleEvent(event);
  }
}

void TItemEditor::OnEscape() { Context.Menus.ShowEditorMenu(); }

TItemEditor::TSaveOutcome TItemEditor::SaveWork() {
  const bank::ItemData shown = CollectData();
  bank::ItemData data = shown;
  const bool stores = InIndex || !IsEmpty(data);
  // A stored item is written even when all its texts were emptied; only a new, empty one is passed
  // over, and then neither check runs. Both checks come before the record is touched, so a
  // declined save has nothing to undo.
  if (stores && (!ConfirmSave(data) || !PrepareStore(data))) return TSaveOutcome::kDeclined;
  const TStoredFields before(*Rec);
  // A message has no points. The prompt ends only with a number; 0 stands
  // for a run ended otherwise.
  if (Rec->Kind != bank::kMessageItem)
    Rec->Points = TDifficultyDialog::Ask(Context.Program.Desktop(), Rec->Points).value_or(0);
  if (stores && !StoreItem(data)) {
    // StoreItem sees the record with the new points already in it, so the old ones can come back
    // only from here: with 3 points stored and 5 entered, a failed write leaves 3.
    before.RestoreTo(*Rec);
    ReportFailure(kNotSaved);
    return TSaveOutcome::kFailed;
  }
  if (stores) AfterStore();
  // The snapshot is what the controls show, not `data`, which PrepareStore may have turned into
  // another form; compared with that, an item just saved could count as changed.
  kept_ = shown;
  keptOptions_ = OptionsState();
  return TSaveOutcome::kKept;
}

void TItemEditor::SaveItem() {
  if (SaveWork() != TSaveOutcome::kDeclined) Context.Menus.ShowEditorMenu();
}

bool TItemEditor::MayLeave() {
  if (!Changed()) return true;
  switch (MessageBox(Context.Program, kSaveChanges, mfConfirmation | mfYesButton | mfNoButton | mfCancelButton)) {
    // A failed save keeps the editor open just as a declined one does, so the typed texts are not
    // lost.
    case cmYes: return SaveWork() == TSaveOutcome::kKept;
    case cmNo: return true;
    default: return false;  // Cancel, or Esc: the work stays in the editor
  }
}

bool TItemEditor::StoreItem(const bank::ItemData& data) {
  if (InIndex) return bank::WriteItem(Context.Folder, Context.Index, *Rec, data);
  const TStoredFields before(*Rec);
  // WriteItem works on the whole index, so the new record has to be linked in first. From here
  // newRecord_ is empty and Rec points at the record the index owns.
  Rec = Context.Index.InsertRecord(std::move(newRecord_), NextRec);
  InIndex = true;
  if (bank::WriteItem(Context.Folder, Context.Index, *Rec, data)) return true;
  // The file does not have the record: the index must not either. The
  // record becomes the editor's again, as it was before this save.
  newRecord_ = std::make_unique<bank::TIndexRecord>(*Rec);
  // The copy was made after the write was tried, so text positions set by it are put back. The
  // points stay the newly entered ones until SaveWork restores them.
  before.RestoreTo(*newRecord_);
  bank::TIndexRecord* inserted = Rec;
  Context.Index.DeleteRecord(inserted);
  Rec = newRecord_.get();
  InIndex = false;
  return false;
}

void TItemEditor::ConfirmDelete() {
  if (MessageBox(Context.Program, kDeleteQuestion, mfConfirmation | mfYesNo | mfLastIsDefault) != cmYes) return;
  if (InIndex) {
    // Kept to link back in at the same place when the file cannot be written.
    auto kept = std::make_unique<bank::TIndexRecord>(*Rec);
    // Successor and id are looked up while the record is still in the index; after the deletion
    // Rec can no longer lead to them.
    const bank::TIndexRecord* successor = bank::TItemIndex::Next(Rec);
    const std::optional<side::TItemId> id = side::TItemIdCensus(Context.Index).UniqueIdOf(*Rec);
    Context.Index.DeleteRecord(Rec);
    if (!Context.Index.SaveIndex(Context.Folder)) {
      // Giving the old successor puts the record back where it was, so the order of the items in
      // memory matches the file again.
      Context.Index.InsertRecord(std::move(kept), successor);
      ReportFailure(kNotDeleted);
    } else if (id) {
      // Its picture goes with it.
      side::ForgetItemPicture(Context.Folder, kept->Test, *id);
    }
  } else {
    // A new item was never stored: the index stays as it is, and as the file has it.
    Context.Index.SaveIndex(Context.Folder);
  }
  // Ends the run after a failed write too, since the record put back is a copy that Rec does not
  // point at. EditTest keeps its position: when the second of five items is deleted, the former
  // third is shown next, and after a failure the same item comes up again.
  EndModal(cmDeleteItem);
}

void TItemEditor::EditPicture() {
  if (!InIndex) {
    MessageBox(Context.Program, kSaveBeforePicture, mfInformation | mfOKButton);
    return;
  }
  if (TItemPictureDialog::Run(Context, *Rec)) ShowPictureInTitle();
}

void TItemEditor::ShowPictureInTitle() {
  const std::optional<std::string> name = side::PictureOfItem(Context.Folder, Context.Index, *Rec);
  // Built from baseTitle_ each time, so that a new picture replaces the old one in the title and a
  // removed one leaves the plain title.
  SetTitle(name ? baseTitle_ + " - " + TItemPictureDialog::Describe(Context.Folder, *name, false) : baseTitle_);
}

void TItemEditor::ReportFailure(std::string_view text) { MessageBox(Context.Program, text, mfError | mfOKButton); }
