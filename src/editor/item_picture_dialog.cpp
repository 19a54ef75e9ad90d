/*
 * Lets the picture of one item be replaced or taken away in a modal dialog. Run looks up the
 * present picture, describes it and executes the dialog, whose constructor lists the files of the
 * picture folder or shows a hint when it finds none. Attach gets a path from Chosen, reads the
 * file and hands its bytes to the side store; Remove asks the same store to drop the picture. Both
 * end the run with cmOK only after the store reports the change as done, and Run returns true just
 * for that result.
 */
#include "editor/item_picture_dialog.h"

#include <memory>

#include "data/side/item_picture.h"
#include "data/side/picture_attach.h"
#include "data/side/picture_source.h"
#include "kit/help_topic.h"
#include "kit/prompt_layout.h"
#include "platform/cp866.h"
#include "toolkit/button.h"
#include "toolkit/input_box.h"
#include "toolkit/label.h"
#include "toolkit/message_box.h"
#include "toolkit/static_text.h"

namespace {

constexpr int kWidth = 560, kHeight = 322;
constexpr int kButtonWidth = 160, kButtonHeight = 24;
// Room for nine rows and 4 more. The path line and the buttons are placed from the bottom of this
// box, so another row count moves them while kHeight stays as it is.
constexpr TRect kListBox{10, 64, kWidth - 10, 64 + 9 * TListBox::kRowHeight + 4};
constexpr int kPathTop = kListBox.B.Y + 12;
constexpr int kButtonsTop = kPathTop + 34;
// The longest path the line takes.
constexpr std::size_t kMaxPathLength = 255;
constexpr TCommand cmRemovePicture{64125};

std::string NowText(const std::string& current) { return std::string("Сейчас: "_cp) + current; }

}  // namespace

TItemPictureDialog::TItemPictureDialog(TEditorContext& context, bank::TIndexRecord& record, const std::string& current)
    : TDialog(kWidth, kHeight, std::string("Рисунок вопроса"_cp)), context_(context), record_(record) {
  SetHelpTopic(*this, help::TTopic::kItemPicture);
  Insert(std::make_unique<TStaticText>(TRect{10, 8, kWidth - 10, 8 + 2 * kCellHeight}, NowText(current)));
  // Without a place on disk pictureFolder_ and files_ stay empty, so the dialog shows the hint and
  // offers only the typed path.
  if (const std::optional<std::filesystem::path> place = context.Folder.PlaceOnDisk()) {
    pictureFolder_ = *place / std::string(side::kPictureFolderName);
    files_ = side::PictureFilesIn(*pictureFolder_);
  }
  const std::string folderName = cp866::FromUtf8(side::kPictureFolderName);
  // list_ stays null in this branch; Chosen and the choice of the first focus both test it.
  if (files_.empty()) {
    Insert(std::make_unique<TStaticText>(
        TRect{10, kListBox.A.Y, kWidth - 10, kListBox.A.Y + 3 * kCellHeight},
        std::string("В папке \""_cp) + folderName +
            std::string("\" папки данных нет файлов PNG и JPEG. Положите рисунки туда или наберите путь к файлу."_cp)));
  } else {
    Insert(std::make_unique<TInputBox>(kListBox));
    list_ = &Insert(std::make_unique<TListBox>(kListBox.Grown(-1, -1)));
    std::vector<std::string> shown;
    shown.reserve(files_.size());
    // The list shows cp866 text while files_ keeps the names as on disk. Chosen uses the row
    // number as an index into files_, so both must keep the same order and length.
    for (const std::string& name : files_) shown.push_back(cp866::FromUtf8(name));
    list_->SetList(std::move(shown));
    Insert(std::make_unique<TLabel>(TRect{10, kListBox.A.Y - 18, kWidth - 10, kListBox.A.Y - 2},
                                    std::string("Рисунки папки \""_cp) + folderName + "\"", list_));
  }
  const TRect pathBox{180, kPathTop, kWidth - 10, kPathTop + 20};
  Insert(std::make_unique<TInputBox>(pathBox));
  path_ = &Insert(std::make_unique<TInputLine>(LineInBox(pathBox), kMaxPathLength));
  Insert(std::make_unique<TLabel>(TRect{10, kPathTop, 176, kPathTop + 20}, std::string("или путь к файлу"_cp), path_));
  // The three buttons leave 560 - 480 = 80, shared by four gaps of 20, which puts the buttons at x
  // = 20, 200 and 380.
  const int gap = (kWidth - 3 * kButtonWidth) / 4;
  const auto button = [&](int slot, std::string title, TCommand command, bool isDefault) {
    const int x = gap + slot * (kButtonWidth + gap);
    Insert(std::make_unique<TButton>(TRect{x, kButtonsTop, x + kButtonWidth, kButtonsTop + kButtonHeight},
                                     std::move(title), command, isDefault));
  };
  button(0, std::string("Прикрепить"_cp), cmOK, true);
  button(1, std::string("Убрать рисунок"_cp), cmRemovePicture, false);
  button(2, std::string("Отмена"_cp), cmCancel, false);
  Insert(std::make_unique<TStaticText>(
      TRect{1, kHeight - 24, kWidth - 1, kHeight - 24 + kCellHeight},
      std::string("\x03<ENTER> - прикрепить;  <ESC> - отмена;  <TAB> - следующее поле"_cp)));
  if (list_)
    list_->Focus();
  else
    path_->Focus();
}

bool TItemPictureDialog::Run(TEditorContext& context, bank::TIndexRecord& record) {
  const std::optional<std::string> name = side::PictureOfItem(context.Folder, context.Index, record);
  TItemPictureDialog dialog(context, record,
                            name ? Describe(context.Folder, *name, true) : std::string("у вопроса нет рисунка"_cp));
  return context.Program.Desktop().ExecView(dialog) == cmOK;
}

std::string TItemPictureDialog::Describe(const platform::TDataFolder& folder, const std::string& name, bool withFile) {
  // An eighth of a JPEG is enough to learn its size.
  const picture::TDecoded decoded = side::ReadPicture(folder, name, 1, 1);
  std::string text = decoded.Decoded() ? std::string("рисунок "_cp) + std::to_string(decoded.Width) + "x" +
                                             std::to_string(decoded.Height)
                                       : std::string("рисунок недоступен"_cp);
  // The name is added even when the picture could not be decoded, so the text still tells which
  // file is meant.
  if (withFile) text += std::string(", файл "_cp) + name;
  return text;
}

void TItemPictureDialog::HandleEvent(TEvent& event) {
  // The command is kept from TDialog::HandleEvent: the run may end only through the EndModal in
  // Attach, so that a refused file leaves the dialog open.
  if (event.What == evCommand && event.Command == cmOK) {
    ClearEvent(event);
    Attach();
    return;
  }
  if (event.What == evCommand && event.Command == cmRemovePicture) {
    ClearEvent(event);
    Remove();
    return;
  }
  TDialog::HandleEvent(event);
}

// Enter in the list or the path line attaches at once. The result is true even when Attach refused
// the file, because the key has been dealt with either way.
bool TItemPictureDialog::OnEnter() {
  // Enter on a button presses that button.
  if (dynamic_cast<const TButton*>(Current())) return false;
  Attach();
  return true;
}

std::optional<TItemPictureDialog::TChosen> TItemPictureDialog::Chosen() {
  const std::string& typed = path_->Text();
  // A typed path counts while its line has the focus, or when there is no list. Otherwise the
  // focused row of the list is taken, even if text is left in the line.
  if (!typed.empty() && (path_->HasFocus() || !list_)) {
    std::filesystem::path path(cp866::ToUtf8(typed));
    // A relative path is joined to the data folder, so "a.png" means that file directly inside it.
    // When the folder has no place on disk the path stays relative to the current directory of the
    // process.
    if (path.is_relative())
      if (const std::optional<std::filesystem::path> place = context_.Folder.PlaceOnDisk()) path = *place / path;
    return TChosen{std::move(path), typed};
  }
  // A negative row means that no row is focused; it has to be ruled out before the cast to size_t,
  // which would make it a huge index.
  if (list_ && list_->Focused() >= 0 && pictureFolder_) {
    const std::string& name = files_[static_cast<std::size_t>(list_->Focused())];
    return TChosen{*pictureFolder_ / name, cp866::FromUtf8(name)};
  }
  Report(std::string("Выберите рисунок в списке или наберите путь к файлу."_cp));
  return std::nullopt;
}

void TItemPictureDialog::Attach() {
  const std::optional<TChosen> chosen = Chosen();
  if (!chosen) return;
  // The file is read before the store is called, so an unreadable one is reported while the item
  // still has its old picture.
  const side::TPictureSource source = side::ReadPictureSource(chosen->Path);
  if (!source.Read()) {
    Report(chosen->Shown + ": " + source.Problem);
    return;
  }
  const side::TPictureChange change =
      side::AttachPicture(context_.Folder, context_.Index, record_, source.Bytes, context_.Random);
  if (!change.Done) {
    Report(chosen->Shown + ": " + change.Message);
    return;
  }
  EndModal(cmOK);
}

void TItemPictureDialog::Remove() {
  const side::TPictureChange change = side::RemovePicture(context_.Folder, context_.Index, record_);
  if (!change.Done) {
    Report(change.Message);
    return;
  }
  EndModal(cmOK);
}

void TItemPictureDialog::Report(const std::string& text) {
  // The box needs a running program; without one the text is dropped.
  if (TProgram* program = Program()) MessageBox(*program, text, mfError | mfOKButton);
}
