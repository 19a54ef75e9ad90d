// A picture file of any content, decoded as the item views decode it: whole,
// and reduced for an area, then fitted into the area. Decoding ends with a
// picture within the ceilings or a state that says why not, never a crash,
// a hang or a picture of another size than the one it reports.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "picture/picture_decoder.h"
#include "picture/picture_fit.h"
#include "require.h"

using fuzzing::Require;

namespace {

void CheckDecoded(const picture::TDecoded& decoded) {
  if (!decoded.Decoded()) {
    Require(decoded.Image.Pixels.empty());
    return;
  }
  const picture::TImage& image = decoded.Image;
  Require(image.Width > 0 && image.Height > 0 && image.Width <= decoded.Width && image.Height <= decoded.Height);
  Require(static_cast<std::uint64_t>(decoded.Width) * static_cast<std::uint64_t>(decoded.Height) <=
          picture::kMaxPicturePixels);
  Require(image.Pixels.size() == static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height));
  for (const std::uint32_t pixel : image.Pixels) Require(pixel >> 24 == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const picture::TDecoded whole = picture::Decode(bytes);
  CheckDecoded(whole);
  const picture::TDecoded reduced = picture::Decode(bytes, 40, 30);
  CheckDecoded(reduced);
  Require(reduced.State == whole.State);
  if (!reduced.Decoded()) return 0;
  Require(reduced.Width == whole.Width && reduced.Height == whole.Height);
  Require(reduced.Image.Width >= 40 || reduced.Image.Width == whole.Width);
  const picture::TFit fit = picture::FitInto(reduced.Width, reduced.Height, 100, 80);
  Require(fit.Width > 0 && fit.Width <= 100 && fit.Height > 0 && fit.Height <= 80);
  const picture::TImage shown = picture::Resized(reduced.Image, fit.Width, fit.Height);
  Require(shown.Width == fit.Width && shown.Height == fit.Height);
  Require(shown.Pixels.size() == static_cast<std::size_t>(fit.Width) * static_cast<std::size_t>(fit.Height));
  return 0;
}
