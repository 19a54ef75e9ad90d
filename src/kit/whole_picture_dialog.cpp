/*
 * Opens a picture in a dialog the size of the desktop, with a hint line below it, and returns when
 * the user leaves.
 */
#include "kit/whole_picture_dialog.h"

#include <memory>

#include "kit/picture_view.h"
#include "platform/cp866.h"
#include "toolkit/static_text.h"
#include "toolkit/window.h"

namespace {

class TWholePictureDialog final : public TDialog {
 public:
  TWholePictureDialog(const TRect& bounds, picture::TDecoded decoded) : TDialog(bounds, std::string("Рисунок"_cp)) {
    const int w = ClientWidth(), h = ClientHeight();
    // The view stops 20 pixels above the bottom; the hint takes the rows from h - 18 to h - 2.
    Insert(std::make_unique<TPictureView>(TRect{4, 2, w - 4, h - 20}, std::move(decoded)));
    Insert(std::make_unique<TStaticText>(TRect{4, h - 18, w - 4, h - 2},
                                         std::string("\x03<ESC> - вернуться к заданию"_cp)));
  }

 protected:
  bool OnEnter() override {
    EndModal(cmOK);
    return true;
  }
};

}  // namespace

void ShowWholePicture(TGroup& desktop, picture::TDecoded decoded) {
  TWholePictureDialog dialog({0, 0, desktop.Width(), desktop.Height()}, std::move(decoded));
  // The dialog is a local object, so it must be run to its end here; its result does not matter.
  desktop.ExecView(dialog);
}
