// The picture of the item in the editor (F4, or "Рисунок вопроса" in the
// editor menu): says which picture the item has, lists the PNG and JPEG
// files of the folder "Рисунки" of the data folder and takes a path typed
// instead (relative to the data folder, or from the root). Enter attaches
// the file chosen, replacing the picture the item had; "Убрать рисунок"
// takes the picture away; Esc leaves it as it was.
//
// The change goes through the store the terminal uses as well
// (data/side/picture_attach.h), so a file that is no picture, damaged, cut
// short or beyond the ceilings is refused with the decoder's reason in a
// box, the dialog stays open, and nothing changes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/bank/item_index.h"
#include "editor/editor_context.h"
#include "toolkit/input_line.h"
#include "toolkit/list_box.h"
#include "toolkit/window.h"

class TItemPictureDialog : public TDialog {
 public:
  // `current`: what the item has now, as the dialog says it (cp866).
  TItemPictureDialog(TEditorContext& context, bank::TIndexRecord& record, const std::string& current);

  void HandleEvent(TEvent& event) override;

  // Runs the dialog for the stored item `record`; true when its picture changed.
  static bool Run(TEditorContext& context, bank::TIndexRecord& record);

  // What the editor says of the item's picture file `name`: its size, or
  // that it cannot be shown, and the file's name when `withFile` (cp866).
  static std::string Describe(const platform::TDataFolder& folder, const std::string& name, bool withFile);

 protected:
  bool OnEnter() override;

 private:
  // The file to attach, as the teacher chose it: none (with a box saying so)
  // when nothing is chosen.
  struct TChosen {
    std::filesystem::path Path;
    std::string Shown;  // cp866
  };
  std::optional<TChosen> Chosen();
  void Attach();
  void Remove();
  void Report(const std::string& text);

  TEditorContext& context_;
  bank::TIndexRecord& record_;
  std::optional<std::filesystem::path> pictureFolder_;
  std::vector<std::string> files_;  // as on disk
  TListBox* list_ = nullptr;
  TInputLine* path_ = nullptr;
};
