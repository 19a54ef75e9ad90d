/*
 * Feeds PNG and JPEG bytes made in memory to Decode and checks the state, the sizes and the pixels
 * that come back. Good pictures are compared pixel by pixel or within a tolerance, and a JPEG also
 * at the reduced sizes a caller may accept. Refusals run from one table of bad inputs, each paired
 * with the state it must give. Oversized pictures are forged by rewriting the size fields of a
 * tiny file, so the limits are tested without building millions of pixels.
 */
#include "picture/picture_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/param_name.h"
#include "support/picture_files.h"

namespace {

using picture::Decode;
using picture::TDecodeState;
using test_pictures::Checker;
using test_pictures::JpegBytes;
using test_pictures::PngBytes;

// Pixels are 0xRRGGBB with a zero top byte.
constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

std::uint32_t Solid(int, int) { return 0x3366CC; }

// Each channel within `tolerance` of the one wanted (JPEG is lossy).
bool Near(std::uint32_t got, std::uint32_t want, int tolerance) {
  // Shifts 0, 8 and 16 visit blue, green and red; the top byte is not compared.
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = static_cast<int>(got >> shift & 0xFF), b = static_cast<int>(want >> shift & 0xFF);
    // Both differences are tested because either value may be the larger; the channels are signed
    // ints, so a negative difference does not wrap.
    if (a - b > tolerance || b - a > tolerance) return false;
  }
  return true;
}

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and spoil the
  // bits already gathered.
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}
// Overwrites `width` bytes in place, highest first, so the length and the later offsets stay put.
// 6000 is 0x1770: in two bytes it becomes 17 70, in four 00 00 17 70. The string must already
// reach at + width.
void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) bytes[at + i] = static_cast<char>(value >> (8 * (width - 1 - i)) & 0xFF);
}

// The CRC that PNG chunks carry, worked out bit by bit: it starts from all ones, takes the low bit
// first and is inverted at the end. Slow, but it only ever covers 17 bytes here.
std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
  }
  return ~crc;
}

// A small PNG whose header claims `width` x `height` (its CRC made right).
std::string PngClaiming(std::uint32_t width, std::uint32_t height) {
  std::string bytes = PngBytes(4, 4, Solid);
  // Signature (8), then the IHDR chunk: length (4), "IHDR", width, height.
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  PutBigEndian(bytes, 16, width, 4);
  PutBigEndian(bytes, 20, height, 4);
  // The CRC covers the chunk type and its 13 data bytes, 17 from offset 12, and is stored right
  // after them at 12 + 17 = 29. It must be computed after both sizes are written, or the header
  // would be refused as damaged before its size is judged.
  PutBigEndian(bytes, 29, Crc32(std::string_view(bytes).substr(12, 17)), 4);
  EXPECT_EQ(BigEndian32(bytes, 16), width);
  return bytes;
}

// A small JPEG whose frame header claims `width` x `height`.
std::string JpegClaiming(std::uint16_t width, std::uint16_t height) {
  std::string bytes = JpegBytes(8, 8, Solid);
  // FF C0 marks a baseline frame header; a progressive JPEG uses another marker, so the bytes must
  // come from the baseline encoding. In the header the height stands before the width.
  const std::size_t frame = bytes.find("\xFF\xC0");
  EXPECT_NE(frame, std::string::npos);
  // Marker (2), length (2), precision (1), height (2), width (2).
  PutBigEndian(bytes, frame + 5, height, 2);
  PutBigEndian(bytes, frame + 7, width, 2);
  return bytes;
}

TEST(PictureDecoder, PngPixelsComeBackExactly) {
  const picture::TDecoded decoded = Decode(PngBytes(6, 4, Checker(kRed, kBlue, 2)));
  ASSERT_EQ(decoded.State, TDecodeState::kDecoded);
  ASSERT_EQ(decoded.Image.Width, 6);
  ASSERT_EQ(decoded.Image.Height, 4);
  // Width beside Image is the size of the picture itself, which for a reduced JPEG differs from
  // Image.Width.
  EXPECT_EQ(decoded.Width, 6);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(decoded.Image.At(x, y), (x / 2 + y / 2) % 2 == 0 ? kRed : kBlue) << x << "," << y;
}

TEST(PictureDecoder, TransparentPngPartsShowOnWhite) {
  // Left column clear, middle half transparent red, right column opaque blue.
  const auto pixel = [](int x, int) -> std::uint32_t { return x == 0 ? 0x00000000 : x == 1 ? 0x80FF0000 : 0xFF0000FF; };
  const picture::TDecoded decoded = Decode(PngBytes(3, 1, pixel, true));
  ASSERT_TRUE(decoded.Decoded());
  EXPECT_EQ(decoded.Image.At(0, 0), kWhite);
  // Alpha 0x80 is 128 of 255, so white shows through by 127/255: green and blue become 127 (0x7F)
  // while red stays 255. The tolerance of 1 leaves the rounding free.
  EXPECT_TRUE(Near(decoded.Image.At(1, 0), 0xFF7F7F, 1)) << std::hex << decoded.Image.At(1, 0);
  EXPECT_EQ(decoded.Image.At(2, 0), kBlue);
}

TEST(PictureDecoder, JpegDecodesBaselineAndProgressive) {
  for (const bool progressive : {false, true}) {
    const picture::TDecoded decoded = Decode(JpegBytes(40, 24, Solid, 95, progressive));
    ASSERT_EQ(decoded.State, TDecodeState::kDecoded) << progressive;
    EXPECT_EQ(decoded.Image.Width, 40);
    EXPECT_EQ(decoded.Image.Height, 24);
    EXPECT_TRUE(Near(decoded.Image.At(17, 11), Solid(0, 0), 4)) << std::hex << decoded.Image.At(17, 11);
    EXPECT_EQ(decoded.Image.At(3, 3) >> 24, 0u);
  }
}

TEST(PictureDecoder, JpegDecodesReducedWhenAllowedAndNeverBelowTheSizeAsked) {
  const std::string bytes = JpegBytes(1920, 1080, Solid, 80);
  struct TCase {
    int AtLeastWidth, AtLeastHeight, Width, Height;
  };
  // The sizes are the whole, a half, a quarter or an eighth, and the smallest that still covers
  // both sides asked is wanted. For 300 x 160 an eighth is 240 wide, too narrow, so a quarter, 480
  // x 270, is taken. For 1000 x 1000 even a half, 960 x 540, falls short, and the whole is
  // decoded. Zeros ask for no reduction.
  for (const TCase& c : {TCase{0, 0, 1920, 1080}, TCase{300, 160, 480, 270}, TCase{200, 100, 240, 135},
                         TCase{500, 100, 960, 540}, TCase{1000, 1000, 1920, 1080}}) {
    const picture::TDecoded decoded = Decode(bytes, c.AtLeastWidth, c.AtLeastHeight);
    ASSERT_TRUE(decoded.Decoded());
    EXPECT_EQ(decoded.Image.Width, c.Width) << c.AtLeastWidth;
    EXPECT_EQ(decoded.Image.Height, c.Height) << c.AtLeastWidth;
    EXPECT_EQ(decoded.Width, 1920);
    EXPECT_EQ(decoded.Height, 1080);
  }
  // A PNG is decoded whole whatever is asked.
  EXPECT_EQ(Decode(PngBytes(64, 32, Solid), 8, 4).Image.Width, 64);
}

struct TBadCase {
  std::string Name;
  std::string Bytes;
  TDecodeState State;
};

std::vector<TBadCase> BadCases() {
  const std::string png = PngBytes(50, 40, Checker(kRed, kBlue, 3));
  const std::string jpeg = JpegBytes(64, 64, Checker(kRed, kBlue, 5));
  std::string jpegScrambled = jpeg;
  for (std::size_t i = jpeg.size() / 2; i < jpeg.size() / 2 + 40; ++i) jpegScrambled[i] = '\xFF';
  std::string pngBadCrc = png;
  // XOR with a nonzero value is sure to change the byte, whatever it was, and the length stays the
  // same.
  pngBadCrc[pngBadCrc.size() / 2] = static_cast<char>(pngBadCrc[pngBadCrc.size() / 2] ^ 0x55);
  std::string huge = png;
  // Begins as a complete PNG and is padded to one byte over the limit, so its length alone is the
  // reason to refuse it.
  huge.resize(picture::kMaxPictureBytes + 1, '\0');
  return {
      {"Empty", "", TDecodeState::kNotAPicture},
      {"Text", "Это не рисунок", TDecodeState::kNotAPicture},
      {"Gif", "GIF89a\x01\x00\x01\x00", TDecodeState::kNotAPicture},
      {"PngSignatureOnly", png.substr(0, 8), TDecodeState::kDamaged},
      {"PngCutInHalf", png.substr(0, png.size() / 2), TDecodeState::kDamaged},
      {"PngCutNearItsEnd", png.substr(0, png.size() - 20), TDecodeState::kDamaged},
      {"PngDamagedData", pngBadCrc, TDecodeState::kDamaged},
      {"JpegMarkerOnly", jpeg.substr(0, 3), TDecodeState::kDamaged},
      {"JpegCutInHalf", jpeg.substr(0, jpeg.size() / 2), TDecodeState::kDamaged},
      {"JpegScrambled", jpegScrambled, TDecodeState::kDamaged},
      {"TooManyBytes", huge, TDecodeState::kTooManyBytes},
      {"PngTooManyPixels", PngClaiming(6000, 4001), TDecodeState::kTooManyPixels},
      {"PngSideTooLong", PngClaiming(12001, 2), TDecodeState::kTooManyPixels},
      {"JpegTooManyPixels", JpegClaiming(6000, 4001), TDecodeState::kTooManyPixels},
      {"JpegSideTooLong", JpegClaiming(12001, 2), TDecodeState::kTooManyPixels},
  };
}

class PictureDecoderRefuses : public testing::TestWithParam<TBadCase> {};

TEST_P(PictureDecoderRefuses, WithTheStateThatSaysWhy) {
  // Asking for 10 x 10 permits a reduced JPEG, so the refusals are tested with reduction allowed.
  const picture::TDecoded decoded = Decode(GetParam().Bytes, 10, 10);
  EXPECT_EQ(decoded.State, GetParam().State);
  EXPECT_TRUE(decoded.Image.Empty());
  // A picture that breaks off halfway must leave no partly filled pixels behind.
  EXPECT_TRUE(decoded.Image.Pixels.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureDecoderRefuses, testing::ValuesIn(BadCases()),
                         [](const auto& param) { return testing_support::ParamName(param.param.Name); });

TEST(PictureDecoder, TheCeilingsAdmitAPictureJustBelowThem) {
  // 6000 x 4000 is exactly the pixel ceiling: its header passes, and only
  // the missing data stop it.
  EXPECT_EQ(Decode(PngClaiming(6000, 4000)).State, TDecodeState::kDamaged);
  // The size read from the header is reported even though the picture is then found damaged.
  EXPECT_EQ(Decode(PngClaiming(6000, 4000)).Width, 6000);
  EXPECT_EQ(Decode(JpegClaiming(12000, 2)).State, TDecodeState::kDamaged);
}

}  // namespace
