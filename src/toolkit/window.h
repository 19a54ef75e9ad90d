// Windows and dialogs: a bevelled light-grey frame with a title bar and, when
// asked for, a close box. Child coordinates start at the client area, the part
// inside the border below the title bar. Windows cannot be moved.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <type_traits>

#include "toolkit/group.h"

class TListBox;

enum : std::uint8_t { wfClose = 0x01 };

// The colour slots of a dialog, which controls map their own slots into.
enum TDialogColor : std::uint8_t {
  dcFace = 1,
  dcTitleBar,
  dcTitleText,
  dcCloseBox,
  dcLight,
  dcStaticText,
  dcLabel,
  dcLabelFocused,
  dcLabelHot,
  dcButtonFace,
  dcButtonText,
  dcButtonDefault,
  dcButtonFocused,
  dcButtonHot,
  dcInputFocusedBack,  // 15
  dcSelectionBack,     // 16
  dcClusterText,
  dcClusterSelected,
  dcClusterHot,
  dcInputText,  // 20
  dcInputArrows,
  dcSelectedText,  // 22
  dcListBack,
  dcInputBack,  // 24
  dcListText,
  dcListFocusedBack,
  dcListFocusedText,
  dcListInactiveBack,
  dcMemoBack,
  dcMemoText,
  dcDark,
  dcDisabledText,
};

class TWindow : public TGroup {
 public:
  // Border width and title bar height around the client area.
  static constexpr int kBorder = 2;
  static constexpr int kTitleBarHeight = 18;

  TWindow(const TRect& bounds, std::string title, std::uint8_t flags = 0);

  // The outer rectangle, at (0, 0), of a window whose client area is
  // width x height.
  static TRect ForClientSize(int width, int height);

  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  std::uint8_t Flags() const { return flags_; }
  int ClientWidth() const { return Width() - 2 * kBorder; }
  int ClientHeight() const { return Height() - kTitleBarHeight - 2 * kBorder; }

  // The close box or the close command (cmClose) closes a window that has a
  // close box: by default a modal window ends its run with cmCancel.
  virtual void Close();

  TPoint ClientOffset() const override { return {kBorder, kBorder + kTitleBarHeight}; }
  void Draw(TCanvas& canvas) override;
  bool Opaque() const override { return true; }
  void HandleEvent(TEvent& event) override;
  void Describe(TViewInfo& info) const override;

 private:
  TRect CloseBoxRect() const;
  std::string title_;
  std::uint8_t flags_;
};

// How a dialog takes its keys. ONE rule for every dialog: a dialog sees a
// key before its controls. TDialog::HandleEvent first asks the dialog's own
// hooks (Enter: OnEnter; Esc: OnEscape; Tab and Shift+Tab move the focus),
// and only a key the dialog leaves goes on to the focused control and then
// to the controls that post-process (the default button). A derived dialog
// that handles further keys does so in its HandleEvent before it calls
// TDialog::HandleEvent, never after.
//
// Controls tell their dialog what happened through a callback or a posted
// command, never by calling the dialog's HandleEvent while it dispatches. A
// list box's activation (a double click on an entry, or Enter when the dialog
// leaves it) is the dialog's Enter: the dialog sets the OnActivate of every
// list it inserts to OnEnter, unless the list came with one of its own or is
// given one after.
class TDialog : public TWindow {
 public:
  // A dialog with the given outer bounds.
  TDialog(const TRect& bounds, std::string title, std::uint8_t flags = 0);
  // A dialog whose client area is width x height, centred where it is run.
  TDialog(int width, int height, std::string title, std::uint8_t flags = 0);

  // Inserts a child as TGroup::Insert does, and routes a list box's
  // activation to OnEnter (above).
  template <typename V>
  V& Insert(std::unique_ptr<V> child) {
    V& inserted = TWindow::Insert(std::move(child));
    if constexpr (std::is_base_of_v<TListBox, V>) RouteActivation(inserted);
    return inserted;
  }

  // The keys by the rule above; the commands cmOK, cmCancel, cmYes and cmNo
  // end the modal run with themselves.
  void HandleEvent(TEvent& event) override;
  std::span<const std::uint8_t> GetPalette() const override;
  void Describe(TViewInfo& info) const override;

 protected:
  // What Enter does in this dialog. True when the dialog took the key (it is
  // then consumed, whether or not the run ended); false leaves it to the
  // controls, where a focused or default button presses. By default the
  // dialog leaves it.
  virtual bool OnEnter() { return false; }
  // What Esc does in this dialog; the key is always consumed. By default the
  // modal run ends with cmCancel.
  virtual void OnEscape() { EndModal(cmCancel); }

 private:
  void RouteActivation(TListBox& list);
};
