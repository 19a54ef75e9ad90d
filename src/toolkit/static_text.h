// A static text of one or more cp866 lines, drawn on the face of its dialog.
// Byte 13 (CR) breaks a line; CR LF and a lone LF count as one break too. A
// line that starts with byte 3 is centred (the 3 is not shown). Lines longer
// than the view are wrapped at word boundaries.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/view.h"

class TStaticText : public TView {
 public:
  // The byte that marks a centred line.
  static constexpr char kCenterMark = 3;

  struct TLine {
    std::string Text;
    bool Centered = false;
    friend bool operator==(const TLine&, const TLine&) = default;
  };

  TStaticText(const TRect& bounds, std::string text);

  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& Text() const { return text_; }

  // `text` split into the lines shown in `columns` character cells (no
  // wrapping when `columns` is 0 or less). A break at the very end of the text
  // starts no further line.
  static std::vector<TLine> Layout(std::string_view text, int columns);
  // The source lines of `text`, without the centring marks, before wrapping.
  static std::vector<TLine> SplitLines(std::string_view text);
  // `area` made tall enough for `rows` whole rows of text: the bottom moves
  // down when the area is shorter, and stays otherwise.
  static TRect WholeRows(const TRect& area, int rows = 1);

  void Draw(TCanvas& canvas) override;
  void Describe(TViewInfo& info) const override;

 private:
  std::string text_;
};
