/*
 * Fits a decoded picture into a bevelled frame and paints it, or a short notice when decoding
 * failed. PictureArea is the one source of the picture's place and size: Draw scales to it and
 * Describe reports it. The scaled copy is kept between draws.
 */
#include "kit/picture_view.h"

#include "picture/picture_fit.h"
#include "platform/cp866.h"
#include "toolkit/colors.h"

namespace {

constexpr std::string_view kNotAvailable = "рисунок недоступен"_cp;

}  // namespace

TPictureView::TPictureView(const TRect& bounds, picture::TDecoded decoded)
    : TView(bounds), decoded_(std::move(decoded)) {
  // Drops whatever a failed decoding left in the image; Available() goes on answering from
  // decoded_.
  if (!decoded_.Decoded()) decoded_.Image = {};
}

bool TPictureView::Reduced() const {
  if (!Available()) return false;
  return picture::FitInto(decoded_.Width, decoded_.Height, RoomWidth(Width()), RoomHeight(Height())).Reduced;
}

TRect TPictureView::PictureArea() const {
  if (!Available()) return {};
  const picture::TFit fit = picture::FitInto(decoded_.Width, decoded_.Height, RoomWidth(Width()), RoomHeight(Height()));
  // Centres the fitted picture in the whole view; an odd leftover pixel goes to the right or
  // bottom.
  const int left = (Width() - fit.Width) / 2, top = (Height() - fit.Height) / 2;
  return {left, top, left + fit.Width, top + fit.Height};
}

void TPictureView::Draw(TCanvas& canvas) {
  const TRect extent = Extent();
  canvas.Fill(extent.Grown(-1, -1), Available() ? clWhite : clLightGray);
  canvas.Bevel(extent, false, 1, clWhite, clDarkGray);
  if (!Available()) {
    // The text is cp866, one byte to a character, so its size is also its width in cells.
    const int length = static_cast<int>(kNotAvailable.size());
    canvas.Text({(Width() - length * kCellWidth) / 2, (Height() - kCellHeight) / 2}, kNotAvailable, clDarkGray);
    return;
  }
  const TRect area = PictureArea();
  if (area.Empty()) return;
  // Scaling is repeated only when the fitted size differs from the copy held, as on the first draw
  // or after a resize.
  if (shown_.Width != area.Width() || shown_.Height != area.Height())
    shown_ = picture::Resized(decoded_.Image, area.Width(), area.Height());
  canvas.TrueColors(area.A, shown_.Width, shown_.Height, shown_.Pixels.data());
}

void TPictureView::Describe(TViewInfo& info) const {
  info.Role = "picture";
  if (!Available()) {
    info.Text = std::string(kNotAvailable);
    return;
  }
  const TRect area = PictureArea();
  info.Text = std::to_string(area.Width()) + "x" + std::to_string(area.Height()) + " of " +
              std::to_string(decoded_.Width) + "x" + std::to_string(decoded_.Height);
}
