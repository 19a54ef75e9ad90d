// A view that owns child views. Insertion order is the drawing order (later
// children on top), the focus order and the data-exchange order.
//
// Events reach a group's children in one fixed order:
//   key and command events: the focused child first; what it leaves goes to
//     the children marked ofPostProcess, in insertion order;
//   mouse events: the topmost visible child under the pointer (a mouse-down
//     first gives it the focus when it can take it); after a mouse-down, the
//     moves and the release go to the child that took it, wherever they are.
// A dialog takes its own keys before it passes them to its children (see
// window.h). A modal run sends each event to its modal view; the program converts status
// line keys into commands before that, and what the modal view leaves is dropped.
#pragma once

#include <memory>
#include <vector>

#include "toolkit/view.h"

class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  ~TGroup() override;

  // Inserts a child and returns a reference to it.
  template <typename V>
  V& Insert(std::unique_ptr<V> child) {
    V& ref = *child;
    InsertView(std::move(child));
    return ref;
  }
  void InsertView(std::unique_ptr<TView> child);
  // Takes `child` out of the group and hands it back; nothing when it is not
  // a child. The focus moves to the next child that can take it.
  std::unique_ptr<TView> RemoveView(TView& child);
  const std::vector<std::unique_ptr<TView>>& Children() const { return children_; }

  TView* Current() const { return current_; }
  void SetCurrent(TView* child);
  // Moves the focus to the next (or previous) child that can take it.
  void FocusNext(bool forwards);
  // Focuses the first child that can take it.
  void FocusFirst();

  // Where the children's coordinate system starts inside this group (a
  // window puts it below its title bar).
  virtual TPoint ClientOffset() const { return {0, 0}; }

  void HandleEvent(TEvent& event) override;
  void DrawTo(TCanvas& ownerCanvas) override;
  // Draws the children that are drawn over `modalRuns` modal runs into the
  // canvas of this group's client area.
  void DrawChildrenAbove(TCanvas& client, std::size_t modalRuns);
  void Describe(TViewInfo& info) const override;

  // Runs a modal loop on `view` inside this group until the view ends it, and
  // returns the ending command. The caller keeps owning the view.
  TCommand ExecView(TView& view);

 private:
  std::vector<std::unique_ptr<TView>> children_;
  TView* current_ = nullptr;
  TView* mouseOwner_ = nullptr;  // the child that took the last mouse-down, until the release
};
