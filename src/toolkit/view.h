// The base of everything on the screen. A view has bounds relative to its
// owner, state and option flags, draws itself onto a canvas and handles the
// events given to it. A view never reaches into its owner: it ends a modal run
// or puts an event for the program.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "toolkit/canvas.h"
#include "toolkit/events.h"
#include "toolkit/geometry.h"
#include "toolkit/view_info.h"

class TGroup;
class TProgram;

enum : std::uint16_t {
  sfVisible = 0x0001,
  sfFocused = 0x0002,  // the current child of its owner
  sfModal = 0x0004,    // a modal run is executing this view
  sfDisabled = 0x0008,
};

// A view's help context: the screen it stands for, which chooses what F1
// explains and which entries the status line shows while it runs (none: the
// view below it decides).
inline constexpr std::uint16_t kNoHelpContext = 0;

enum : std::uint16_t {
  ofSelectable = 0x0001,   // can take the focus
  ofCentered = 0x0002,     // centred in the group that executes it
  ofPostProcess = 0x0004,  // sees key and command events the focused view left
};

class TView {
 public:
  explicit TView(const TRect& bounds);
  virtual ~TView();
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  // Geometry, relative to the owner.
  const TRect& Bounds() const { return bounds_; }
  void SetBounds(const TRect& bounds) { bounds_ = bounds; }
  int Width() const { return bounds_.Width(); }
  int Height() const { return bounds_.Height(); }
  TRect Extent() const { return {0, 0, Width(), Height()}; }
  TPoint MakeGlobal(TPoint local) const;
  TPoint MakeLocal(TPoint global) const;
  bool ContainsGlobal(TPoint global) const;

  TGroup* Owner() const { return owner_; }
  // The program at the root of the owner chain, or none while not on screen.
  TProgram* Program() const;

  std::uint16_t State() const { return state_; }
  bool GetState(std::uint16_t flags) const { return (state_ & flags) == flags; }
  virtual void SetState(std::uint16_t flags, bool enable);
  std::uint16_t Options() const { return options_; }
  // Taking ofSelectable away from the focused child moves the focus on.
  void SetOptions(std::uint16_t flags, bool enable);

  std::uint16_t HelpCtx() const { return helpCtx_; }
  void SetHelpCtx(std::uint16_t helpCtx) { helpCtx_ = helpCtx; }

  // Whether this view is on the focus chain down from the modal view.
  bool HasFocus() const;
  // Makes this view the current child of its owner. Returns false when the
  // view cannot take the focus.
  bool Focus();

  virtual void Draw(TCanvas& canvas);
  // True for a view whose Draw paints every pixel of its bounds: what lies
  // under it is not painted first only to be painted over.
  virtual bool Opaque() const { return false; }
  virtual void HandleEvent(TEvent& event);
  // Draws this view (and, for groups, its children) into the owner's canvas.
  virtual void DrawTo(TCanvas& ownerCanvas);

  // Colours: a view's palette maps its colour slots (from 1) into the slots of
  // its owner, and so on up to the program, whose palette holds the colours.
  // An empty palette passes slots through unchanged.
  virtual std::span<const std::uint8_t> GetPalette() const { return {}; }
  std::uint8_t MapColor(std::uint8_t slot) const;

  // Ends the innermost modal run this view takes part in with `command`. No
  // command (TCommand{}, 0) never ends a modal run.
  void EndModal(TCommand command);

  // How many modal runs this view is drawn over: a view inserted into a group
  // while views are run modally in that group (a window that only shows
  // progress) is drawn above them, as it would be had it been inserted last.
  std::size_t AboveModal() const { return aboveModal_; }

  // The view and what it shows, as data.
  TViewInfo DescribeTree() const;
  virtual void Describe(TViewInfo& info) const;

 protected:
  // Ends the modal run of this view itself, not the innermost one it takes
  // part in (used by menus).
  void FinishModal(TCommand command);

 private:
  friend class TGroup;
  TRect bounds_;
  TGroup* owner_ = nullptr;
  std::uint16_t state_ = sfVisible;
  std::uint16_t options_ = 0;
  std::uint16_t helpCtx_ = kNoHelpContext;
  std::size_t aboveModal_ = 0;
  bool modalEnded_ = false;
  TCommand modalResult_{};
};
