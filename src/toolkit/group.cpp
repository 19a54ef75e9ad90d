/*
 * Keeps child views in drawing order, later ones on top, and passes focus, events, drawing and
 * modal runs on to them. A mouse press goes to the topmost visible child under the pointer, which
 * then gets the mouse until release; keys and commands go to the current child first, then to the
 * post-processing ones. ExecView runs an event loop of its own for one view, and the depth of the
 * program's modal stack decides which children are drawn here and which are left for the modal
 * layers.
 */
#include "toolkit/group.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "toolkit/program.h"

TGroup::TGroup(const TRect& bounds) : TView(bounds) {}

TGroup::~TGroup() = default;

void TGroup::InsertView(std::unique_ptr<TView> child) {
  child->owner_ = this;
  // Above the views being run modally in this group, if any.
  child->aboveModal_ = 0;
  if (const TProgram* program = Program()) {
    const auto& stack = program->ModalStack();
    // The mark is the depth of the topmost run this group owns: with runs owned by A, B, A on the
    // stack, a child inserted into A gets 3 and one inserted into B gets 2.
    for (std::size_t i = stack.size(); i > 0; --i)
      if (stack[i - 1]->Owner() == this) {
        child->aboveModal_ = i;
        break;
      }
  }
  TView* raw = child.get();
  children_.push_back(std::move(child));
  if (!current_ && (raw->Options() & ofSelectable)) SetCurrent(raw);
}

// Hands ownership back to the caller, or returns null when the view is not a child here. The
// group's own pointers to it are dropped first, as they would dangle once the caller destroys it.
std::unique_ptr<TView> TGroup::RemoveView(TView& child) {
  const auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  if (mouseOwner_ == &child) mouseOwner_ = nullptr;
  if (current_ == &child) {
    FocusNext(true);
    // The search ends at the child itself, so it can still be current when no other child takes
    // the focus.
    if (current_ == &child) SetCurrent(nullptr);
  }
  std::unique_ptr<TView> removed = std::move(*it);
  children_.erase(it);
  removed->owner_ = nullptr;
  removed->aboveModal_ = 0;
  return removed;
}

void TGroup::SetCurrent(TView* child) {
  if (current_ == child) return;
  if (current_) current_->SetState(sfFocused, false);
  current_ = child;
  if (current_) current_->SetState(sfFocused, true);
}

void TGroup::FocusFirst() {
  for (auto& child : children_)
    if (child->Focus()) return;
}

void TGroup::FocusNext(bool forwards) {
  if (children_.empty()) return;
  const std::size_t count = children_.size();
  std::optional<std::size_t> start;
  for (std::size_t i = 0; i < count; ++i)
    if (children_[i].get() == current_) start = i;
  // With three children and the second current, forwards tries indices 2, 0, 1 and backwards 0, 2,
  // 1.
  for (std::size_t step = 1; step <= count; ++step) {
    // Going backwards, count - step keeps the sum from wrapping below zero.
    const std::size_t i = !start     ? (forwards ? step - 1 : count - step)
                          : forwards ? (*start + step) % count
                                     : (*start + count - step) % count;
    if (children_[i]->Focus()) return;
  }
}

void TGroup::HandleEvent(TEvent& event) {
  if (event.What & evMouse) {
    if (mouseOwner_ && event.What != evMouseDown) {
      TView* owner = mouseOwner_;
      // Cleared before the call, so the handler already finds the drag finished; the local pointer
      // still reaches the child.
      if (event.What == evMouseUp) mouseOwner_ = nullptr;
      owner->HandleEvent(event);
      return;
    }
    mouseOwner_ = nullptr;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
      TView& child = **it;
      if (!child.GetState(sfVisible) || !child.ContainsGlobal(event.Where)) continue;
      if (event.What == evMouseDown) {
        child.Focus();
        mouseOwner_ = &child;
      }
      child.HandleEvent(event);
      return;
    }
    return;
  }
  if (event.What & (evKeyDown | evCommand)) {
    if (current_ && !current_->GetState(sfDisabled)) current_->HandleEvent(event);
    for (auto& child : children_) {
      // Tested before each child, so an event consumed by the current one or an earlier sibling
      // goes no further.
      if (event.What == evNothing) return;
      if ((child->Options() & ofPostProcess) && child.get() != current_) child->HandleEvent(event);
    }
  }
}

void TGroup::DrawTo(TCanvas& ownerCanvas) {
  if (!GetState(sfVisible)) return;
  TCanvas canvas = ownerCanvas.Sub(Bounds());
  const TPoint offset = ClientOffset();
  // Made before canvas gets its covers: Sub copies them, and the children's fills would then leave
  // out their own areas.
  const TCanvas client = canvas.Sub({offset.X, offset.Y, Width(), Height()});
  // A child above modal runs is drawn with them (TProgram::DrawTo); once
  // those runs have ended it is drawn as any other.
  const TProgram* program = Program();
  const std::size_t modalRuns = program ? program->ModalStack().size() : 0;
  const auto drawnHere = [modalRuns](const TView& child) {
    // A child marked 2 is held back while two or more runs are on the stack and drawn here once
    // only one is left.
    return child.aboveModal_ == 0 || child.aboveModal_ > modalRuns;
  };
  // What an opaque child paints is left out of what is drawn before it.
  const auto coveredBy = [&](const TView& child) {
    return drawnHere(child) && child.GetState(sfVisible) && child.Opaque();
  };
  for (const auto& child : children_)
    if (coveredBy(*child)) canvas.Cover(client.Sub(child->Bounds()));
  Draw(canvas);
  for (auto child = children_.begin(); child != children_.end(); ++child) {
    if (!drawnHere(**child)) continue;
    // A fresh copy for each child, because only the siblings after it are drawn over it.
    TCanvas childCanvas = client;
    for (auto above = std::next(child); above != children_.end(); ++above)
      if (coveredBy(**above)) childCanvas.Cover(client.Sub((*above)->Bounds()));
    (*child)->DrawTo(childCanvas);
  }
}

// Takes only the children marked with exactly this depth, so each layer can be drawn straight
// after the run it lies above.
void TGroup::DrawChildrenAbove(TCanvas& client, std::size_t modalRuns) {
  for (auto& child : children_)
    if (child->aboveModal_ == modalRuns) child->DrawTo(client);
}

void TGroup::Describe(TViewInfo& info) const {
  info.Role = "group";
  for (const auto& child : children_)
    if (child->GetState(sfVisible)) info.Children.push_back(child->DescribeTree());
}

// The view is not inserted among the children: the group is lent to it as owner for the run, and
// ownership stays with the caller. Without a program there is no event source, so the answer is
// cmCancel at once.
TCommand TGroup::ExecView(TView& view) {
  TProgram* program = Program();
  if (!program) return cmCancel;
  if (view.Options() & ofCentered) {
    const TPoint offset = ClientOffset();
    const int areaWidth = Width() - offset.X, areaHeight = Height() - offset.Y;
    // In a 640 x 440 area a 300 x 200 view goes to (170, 120).
    const int x = (areaWidth - view.Width()) / 2, y = (areaHeight - view.Height()) / 2;
    view.SetBounds({x, y, x + view.Width(), y + view.Height()});
  }
  TGroup* const previousOwner = view.owner_;
  view.owner_ = this;
  // Cleared for each run, or a view run a second time would end at once with its old result.
  view.modalEnded_ = false;
  view.modalResult_ = TCommand{};
  view.SetState(sfModal | sfVisible, true);
  if (auto* group = dynamic_cast<TGroup*>(&view); group && !group->Current()) group->FocusFirst();

  // Leaves the program's state as it was even if the run is cut short.
  struct TModalGuard {
    TProgram& Program;
    TView& View;
    TGroup* PreviousOwner;
    ~TModalGuard() {
      Program.PopModal(View);
      View.SetState(sfModal, false);
      View.owner_ = PreviousOwner;
    }
  } guard{*program, view, previousOwner};
  program->PushModal(view);

  // Events go straight to the view, past the group's other children. The flag is tested between
  // events, so the one that ends the run is still handled to its end.
  while (!view.modalEnded_) {
    TEvent event;
    program->GetEvent(event);
    if (event.What != evNothing) view.HandleEvent(event);
  }
  return view.modalResult_;
}
