// Decoding the pictures a teacher attaches to items: PNG (libpng) and JPEG
// (libjpeg-turbo), from bytes in memory. Whatever the bytes hold, decoding
// ends with a picture or a state saying why not: a file larger than
// kMaxPictureBytes, or a picture of more than kMaxPicturePixels pixels or a
// side longer than kMaxPictureSide, is refused before its pixels are
// decoded, so neither memory nor time runs away; damaged or cut data are
// refused, never shown half grey. Transparent parts of a PNG are shown on
// white.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "picture/picture_image.h"

namespace picture {

// The ceilings, as the README states them.
inline constexpr std::uint64_t kMaxPictureBytes = std::uint64_t{16} << 20;
inline constexpr std::uint64_t kMaxPicturePixels = 24'000'000;
inline constexpr int kMaxPictureSide = 12'000;

enum class TPictureFormat : std::uint8_t { kPng, kJpeg };

// The format the bytes begin as, or nothing for anything else.
std::optional<TPictureFormat> FormatOf(std::string_view bytes);
// ".png" or ".jpg".
std::string_view FileSuffixOf(TPictureFormat format);

enum class TDecodeState : std::uint8_t {
  kDecoded,
  kNotAPicture,    // neither PNG nor JPEG
  kTooManyBytes,   // more than kMaxPictureBytes
  kTooManyPixels,  // more than kMaxPicturePixels, or a side beyond kMaxPictureSide
  kDamaged,        // damaged, cut short, or of a kind these libraries do not take
};

struct TDecoded {
  TDecodeState State = TDecodeState::kNotAPicture;
  TImage Image;  // when decoded
  // The size of the picture as stored, also when `Image` is smaller (see
  // Decode) and when it was refused for its pixels.
  int Width = 0;
  int Height = 0;
  bool Decoded() const { return State == TDecodeState::kDecoded; }
};

// Decodes `bytes`. With `atLeastWidth` and `atLeastHeight` a JPEG may be
// decoded at a half, a quarter or an eighth of its size, as long as the
// result is still at least that large: much faster where the picture is
// shown reduced anyway. A PNG is always decoded whole.
TDecoded Decode(std::string_view bytes, int atLeastWidth = 0, int atLeastHeight = 0);

}  // namespace picture
