// A read-only view of a memo's text (memo_text.h): long lines are wrapped at
// word boundaries on the screen (the text itself is unchanged) and the view
// scrolls by rows through ScrollRows and the mouse wheel; an arrow in its
// right column shows that more rows lie above or below. It takes neither the
// focus nor keys.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/memo_text.h"
#include "toolkit/view.h"

class TMemoViewer : public TView {
 public:
  static constexpr int kTextMargin = kMemoTextMargin;
  static constexpr int kTopMargin = kMemoTopMargin;
  // The cp866 arrows that show more rows above and below.
  static constexpr char kMoreAbove = 0x18, kMoreBelow = 0x19;

  explicit TMemoViewer(const TRect& bounds, std::size_t bufferSize = 1024);

  // Replaces the text, cut to the buffer size as a memo's is, and shows it
  // from its first row.
  void SetText(std::string text);
  const std::string& Text() const { return text_.Text(); }

  // The rows the text is shown in: each line wrapped at the last blank that
  // fits in `columns` characters (a longer word is cut).
  static std::vector<std::string_view> WrapRows(std::string_view text, int columns);
  // Scrolls by `rows` (negative: up), within the text.
  void ScrollRows(int rows);
  // The first row shown, counted from 0.
  int TopRow() const { return topRow_; }

  void Draw(TCanvas& canvas) override;
  bool Opaque() const override { return true; }
  void HandleEvent(TEvent& event) override;
  void Describe(TViewInfo& info) const override;

 private:
  // The rows shown, wrapped to leave the arrows' column free.
  std::vector<std::string_view> ShownRows() const;

  TMemoText text_;
  int topRow_ = 0;
};
