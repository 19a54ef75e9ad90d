#include "people/labeled_line.h"

#include <array>

#include "toolkit/input_box.h"
#include "toolkit/static_text.h"

namespace {

constexpr std::array<std::uint8_t, 4> kNormal = {dcInputBack, dcInputText, dcSelectionBack, dcSelectedText};
constexpr std::array<std::uint8_t, 4> kFocused = {dcInputFocusedBack, dcInputText, dcSelectionBack, dcSelectedText};

// The box is one text row plus its border; the row is 16 pixels high, so the
// box is 20 pixels high and the line sits 2 pixels in from its top and bottom.
constexpr int kBoxHeight = 20;

TRect BoxRect(int x, int y, std::size_t labelLength, std::size_t maxLength) {
  const int length = static_cast<int>(labelLength), n = static_cast<int>(maxLength);
  return {x + 8 * length + 8, y, x + 8 * (n + length + 2), y + kBoxHeight};
}

}  // namespace

TLabeledLine::TLabeledLine(int x, int y, std::string_view label, std::size_t maxLength, TDialog& owner,
                           std::unique_ptr<TValidator> validator)
    : TInputLine(BoxRect(x, y, label.size(), maxLength).Grown(-3, -2), maxLength) {
  const int length = static_cast<int>(label.size());
  if (length > 0)
    owner.Insert(std::make_unique<TStaticText>(TRect{x, y + 2, x + 8 * length + 8, y + 2 + 16}, std::string(label)));
  owner.Insert(std::make_unique<TInputBox>(BoxRect(x, y, label.size(), maxLength)));
  if (validator) SetValidator(std::move(validator));
}

std::span<const std::uint8_t> TLabeledLine::GetPalette() const {
  return GetState(sfFocused) ? std::span<const std::uint8_t>(kFocused) : std::span<const std::uint8_t>(kNormal);
}
