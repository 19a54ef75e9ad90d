/*
 * Gives a view its place in the chain of owners and answers most questions by walking up that
 * chain: global coordinates, colours, focus and which modal run to end. The chain stops at a view
 * without an owner, and Program returns that view only if it is a TProgram. A view outside a
 * program can therefore still be measured and described.
 */
#include "toolkit/view.h"

#include "toolkit/group.h"
#include "toolkit/program.h"

TView::TView(const TRect& bounds) : bounds_(bounds) {}

TView::~TView() = default;

TPoint TView::MakeGlobal(TPoint local) const {
  TPoint p = local + bounds_.A;
  // A child's bounds count from its group's client area, so each step adds that area's offset as
  // well as the group's own corner.
  for (const TGroup* g = owner_; g; g = g->owner_) p = p + g->ClientOffset() + g->bounds_.A;
  return p;
}

TPoint TView::MakeLocal(TPoint global) const { return global - MakeGlobal({0, 0}); }

bool TView::ContainsGlobal(TPoint global) const { return Extent().Contains(MakeLocal(global)); }

TProgram* TView::Program() const {
  const TView* v = this;
  while (v->owner_) v = v->owner_;
  return dynamic_cast<TProgram*>(const_cast<TView*>(v));
}

void TView::SetState(std::uint16_t flags, bool enable) { state_ = enable ? (state_ | flags) : (state_ & ~flags); }

void TView::SetOptions(std::uint16_t flags, bool enable) {
  options_ = enable ? (options_ | flags) : (options_ & ~flags);
  // A view that can no longer take the focus does not keep it.
  if (!enable && (flags & ofSelectable) && owner_ && owner_->Current() == this) {
    // options_ is already changed here, so the view no longer counts as selectable while the focus
    // moves. If it is still current afterwards, the owner is left with no current child.
    owner_->FocusNext(true);
    if (owner_->Current() == this) owner_->SetCurrent(nullptr);
  }
}

bool TView::HasFocus() const {
  for (const TView* v = this; v; v = v->owner_) {
    // Tested before sfFocused, so the modal view itself need not be its owner's current child;
    // each view below it must be.
    if (v->GetState(sfModal)) {
      // Only the innermost modal run has the focus: a dialog under a message
      // box shows none.
      const TProgram* program = Program();
      return !program || !program->TopModal() || program->TopModal() == v;
    }
    if (!v->GetState(sfFocused)) return false;
  }
  return false;
}

bool TView::Focus() {
  if (!(options_ & ofSelectable) || GetState(sfDisabled) || !owner_) return false;
  owner_->SetCurrent(this);
  return true;
}

void TView::Draw(TCanvas&) {}

void TView::HandleEvent(TEvent&) {}

void TView::DrawTo(TCanvas& ownerCanvas) {
  if (!GetState(sfVisible)) return;
  TCanvas canvas = ownerCanvas.Sub(bounds_);
  Draw(canvas);
}

std::uint8_t TView::MapColor(std::uint8_t slot) const {
  for (const TView* v = this; v; v = v->owner_) {
    const auto palette = v->GetPalette();
    if (palette.empty()) continue;
    if (slot == 0 || slot > palette.size()) return clLightRed;  // a slot nobody defines
    // Slots count from 1, so slot 6 reads palette[5]; the result is then looked up in the next
    // palette up the chain, and what remains at the top is the colour.
    slot = palette[slot - 1];
  }
  return slot;
}

void TView::EndModal(TCommand command) {
  if (command == TCommand{}) return;
  // Stops at the nearest modal view, so outer runs go on; without one the command is dropped.
  for (TView* v = this; v; v = v->owner_) {
    if (v->GetState(sfModal)) {
      v->FinishModal(command);
      return;
    }
  }
}

void TView::FinishModal(TCommand command) {
  modalEnded_ = true;
  modalResult_ = command;
}

TViewInfo TView::DescribeTree() const {
  TViewInfo info;
  info.Bounds = TRect(MakeGlobal({0, 0}), MakeGlobal({Width(), Height()}));
  info.Focused = HasFocus();
  // Runs last, so an override finds the bounds and focus already filled in.
  Describe(info);
  return info;
}

void TView::Describe(TViewInfo& info) const { info.Role = "view"; }
