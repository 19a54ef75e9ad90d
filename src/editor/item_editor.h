// What the three item editors have in common: the record they edit, the keys
// and commands, saving, deleting and the lifetime of a new record.
//
// An editor is a dialog over the desktop for one item. It ends with
// cmNextItem (PgDn), cmPrevItem (PgUp), cmNewItem, cmLeave or, once the
// teacher answered Yes to the deletion question, with cmDeleteItem. Esc opens the editor menu,
// whose choice comes back as a command; F2 saves and F8 deletes. These keys
// are taken before the controls see them, so PgUp and PgDn never page a memo.
// The menu's settings entry (F9, in the status line while the editor runs)
// opens the settings of the test (test_settings_dialog.h); its picture
// entry (F4) the picture of the item (item_picture_dialog.h), and the title
// says which picture a stored item has.
// Saving does not end the run. Leaving an item whose texts changed since it
// was shown or saved asks first whether to save them: Yes (the default)
// saves and leaves, No leaves without them, Cancel stays. The difficulty
// points are asked at each save, the stored points offered.
//
// The record: an item being made is a record the editor owns and releases
// again unless its first non-empty save inserted it into the index, in front
// of the record that followed the item shown (at the end of the index when
// there is none). A save or a deletion that cannot be written is reported in
// a box and leaves the index as the file has it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/bank/item_data.h"
#include "data/bank/item_index.h"
#include "editor/editor_context.h"
#include "toolkit/label.h"
#include "toolkit/memo.h"
#include "toolkit/window.h"

class TItemEditor : public TDialog {
 public:
  ~TItemEditor() override;

  void HandleEvent(TEvent& event) override;

 protected:
  // `bottomCut`: how many pixels the dialog leaves free at the desktop's
  // bottom. A new record gets `test` and `kind`.
  TItemEditor(TEditorContext& context, std::uint8_t test, bank::TIndexRecord* current,
              const bank::TIndexRecord* following, std::uint8_t kind, std::string title, int bottomCut);

  // Reads the item into the bound controls (the derived constructor calls it
  // after inserting them); a new item starts empty.
  void LoadItem();
  // Esc opens the editor menu; its choice comes back as a command.
  void OnEscape() override;
  // An input box at `box` and a memo of 1024 bytes on it, 1 pixel in.
  TMemo& InsertMemoInBox(const TRect& box);
  // A label at `bounds` whose text starts with the centring byte.
  TLabel& InsertLabel(const TRect& bounds, std::string_view text, TView* link);
  // The controls' rectangles are in the client area, measured, as the
  // editors are laid out, with W and H the dialog's own width and height.
  //
  // The content of a task, from the top down to `bottom`, with its label
  // "Содержание вопроса" above it, bound to the item's text.
  TMemo& InsertContentMemo(int bottom);
  // Whether to store `data`, which will be stored (asked before the points);
  // by default always.
  virtual bool ConfirmSave(const bank::ItemData& /*data*/) { return true; }
  // Turns the controls' texts into what the old files store, or says why it
  // cannot (then nothing is stored); by default they are stored as they are.
  virtual bool PrepareStore(bank::ItemData& /*data*/) { return true; }
  // After the item was stored: its side data follow. By default an item of
  // an old kind drops a definition of a new kind it had (one the old
  // program made stale, or that a teacher replaced by this item).
  virtual void AfterStore();
  // Reads the item's texts for the controls; by default as its kind reads them.
  virtual void ReadInto(bank::ItemData& data);
  // What the controls beside the bound texts hold, to tell a change; none by default.
  virtual std::string OptionsState() const { return {}; }
  // The record being edited.
  bank::TIndexRecord& Record() { return *Rec; }

  // Binds a memo or an input line to a text of the item: the control shows
  // the text when the item is loaded and gives it back when it is saved. A
  // new item all of whose bound texts are empty stores nothing.
  template <typename TControl>
  void Bind(TControl& control, std::string bank::ItemData::*field) {
    bindings_.push_back(
        {field, [&control] { return control.Text(); }, [&control](const std::string& text) { control.SetText(text); }});
  }

  // The fields of the item editors are named as the editors are documented
  // (`Rec`, `NextRec`, `InIndex`), so their own additions follow that style.
  TEditorContext& Context;

 private:
  struct TBinding {
    std::string bank::ItemData::*Field;
    std::function<std::string()> Get;
    std::function<void(const std::string&)> Set;
  };

  enum class TSaveOutcome { kKept, kFailed, kDeclined };
  // Asks what saving asks (ConfirmSave, then the difficulty points, which a
  // message has not) and stores the item unless it is new and empty.
  TSaveOutcome SaveWork();
  // F2: saves, then opens the editor menu again unless the teacher declined.
  void SaveItem();
  // Whether the run may end now: asks about changes not saved and saves
  // them when told to.
  bool MayLeave();
  bool Changed() const;
  // Asks whether to delete the item; on Yes deletes it and ends the run with
  // cmDeleteItem.
  void ConfirmDelete();
  // The bound controls' texts, and back.
  bank::ItemData CollectData() const;
  void DistributeData(const bank::ItemData& data);
  // Whether a new item holding `data` would store nothing.
  bool IsEmpty(const bank::ItemData& data) const;
  // Writes the item; false (with the record as it was) when that failed.
  bool StoreItem(const bank::ItemData& data);
  void ReportFailure(std::string_view text);
  // F4: the picture of a stored item; a new one must be saved first.
  void EditPicture();
  // The title, with what picture the item has.
  void ShowPictureInTitle();

  std::vector<TBinding> bindings_;
  // The texts as the controls showed them after loading or the last save.
  bank::ItemData kept_;
  std::string keptOptions_;
  std::string baseTitle_;

  bank::TIndexRecord* Rec;
  const bank::TIndexRecord* NextRec;
  bool InIndex;
  std::unique_ptr<bank::TIndexRecord> newRecord_;  // Rec while it is not in the index
};
