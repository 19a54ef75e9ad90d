/*
 * Answers a test's questions about the screen and the views. It keeps only references, so each
 * answer reflects the state at the time of the call, and the buffer and the program must outlive
 * it. Runs and views hold cp866 text: searches convert the wanted text to cp866, and results are
 * converted to UTF-8 on the way out.
 */
#include "toolkit/headless/ui_screen.h"

#include <algorithm>

#include "platform/cp866.h"
#include "toolkit/headless/png_writer.h"
#include "toolkit/program.h"

TUiScreen::TUiScreen(const TScreenBuffer& screen, const TProgram& program) : screen_(screen), program_(program) {}

namespace {

std::vector<std::string> InReadingOrder(std::vector<TTextRun> runs) {
  // Rows are compared by exact Y: runs at (50,10), (8,30) and (8,10) come out as (8,10), (50,10),
  // (8,30), and a run one pixel lower follows the whole row.
  std::stable_sort(runs.begin(), runs.end(), [](const TTextRun& a, const TTextRun& b) {
    return a.Where.Y != b.Where.Y ? a.Where.Y < b.Where.Y : a.Where.X < b.Where.X;
  });
  std::vector<std::string> lines;
  for (const auto& run : runs) lines.push_back(cp866::ToUtf8(run.Text));
  return lines;
}

}  // namespace

std::vector<std::string> TUiScreen::TextLines() const { return InReadingOrder(screen_.TextRuns()); }

std::vector<std::string> TUiScreen::CutTextLines() const { return InReadingOrder(screen_.CutRuns()); }

bool TUiScreen::Shows(std::string_view utf8) const {
  const std::string wanted = cp866::FromUtf8(utf8);
  // Text the screen cannot hold (empty, or with characters cp866 lacks) is never shown.
  if (wanted.empty() || cp866::ToUtf8(wanted) != utf8) return false;
  // The text must lie within a single run; a phrase drawn as two runs is not found.
  return std::any_of(screen_.TextRuns().begin(), screen_.TextRuns().end(),
                     [&](const TTextRun& run) { return run.Text.find(wanted) != std::string::npos; });
}

TViewInfo TUiScreen::Modal() const {
  const TView* top = program_.TopModal();
  return top ? top->DescribeTree() : program_.DescribeTree();
}

std::string TUiScreen::ModalTitle() const { return cp866::ToUtf8(Modal().Title); }

std::string TUiScreen::ModalRole() const { return Modal().Role; }

TViewInfo TUiScreen::Tree() const {
  TViewInfo tree = program_.DescribeTree();
  // The modal views follow the program's own children, so a depth-first search meets the program's
  // views first.
  for (const TView* view : program_.ModalStack()) tree.Children.push_back(view->DescribeTree());
  return tree;
}

bool TUiScreen::SavePng(const std::filesystem::path& file) const { return WritePng(screen_, file); }

// The result points into `tree`, so the tree must be kept as long as the result is used. A view is
// tested before its children, and its title counts as well as its text.
const TViewInfo* FindView(const TViewInfo& tree, std::string_view role, std::string_view utf8Text) {
  const std::string wanted = cp866::FromUtf8(utf8Text);
  if (tree.Role == role &&
      (wanted.empty() || tree.Text.find(wanted) != std::string::npos || tree.Title.find(wanted) != std::string::npos))
    return &tree;
  for (const auto& child : tree.Children)
    if (const TViewInfo* found = FindView(child, role, utf8Text)) return found;
  return nullptr;
}

std::vector<std::string> ItemsUtf8(const TViewInfo& view) {
  std::vector<std::string> items;
  for (const auto& item : view.Items) items.push_back(cp866::ToUtf8(item));
  return items;
}

std::string TextUtf8(const TViewInfo& view) { return cp866::ToUtf8(view.Text); }
