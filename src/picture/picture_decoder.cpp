#include "picture/picture_decoder.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace picture {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegSignature = "\xFF\xD8\xFF";

// Far more scans than any real progressive JPEG has; a file of endless tiny
// scans would otherwise take minutes to decode.
constexpr long kMaxJpegScans = 200;

bool SizeAllowed(std::uint64_t width, std::uint64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

// Over white, as the picture would look on paper.
std::uint32_t OnWhite(std::uint32_t bgra) {
  const std::uint32_t alpha = bgra >> 24;
  if (alpha == 0xFF) return bgra & 0xFFFFFF;
  std::uint32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t channel = (bgra >> shift) & 0xFF;
    result |= ((channel * alpha + 0xFF * (0xFF - alpha) + 127) / 0xFF) << shift;
  }
  return result;
}

TDecoded DecodePng(std::string_view bytes) {
  TDecoded decoded;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    decoded.State = TDecodeState::kDamaged;
    return decoded;
  }
  decoded.Width = static_cast<int>(std::min<png_uint_32>(image.width, 0x7FFFFFFF));
  decoded.Height = static_cast<int>(std::min<png_uint_32>(image.height, 0x7FFFFFFF));
  if (!SizeAllowed(image.width, image.height)) {
    png_image_free(&image);
    decoded.State = TDecodeState::kTooManyPixels;
    return decoded;
  }
  // Blue, green, red, alpha in memory: one little-endian 0xAARRGGBB word.
  image.format = PNG_FORMAT_BGRA;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    decoded.State = TDecodeState::kDamaged;
    return decoded;
  }
  for (std::uint32_t& pixel : pixels) pixel = OnWhite(pixel);
  decoded.Image = {decoded.Width, decoded.Height, std::move(pixels)};
  decoded.State = TDecodeState::kDecoded;
  return decoded;
}

// libjpeg reports errors by calling error_exit, which must not return: it
// jumps back to the decoding function. That function keeps everything with
// a destructor outside the stretch between setjmp and the jump.
struct TJpegErrors {
  jpeg_error_mgr Manager;
  std::jmp_buf Back;
  int Warnings = 0;
};

[[noreturn]] void JpegFailed(j_common_ptr info) { std::longjmp(reinterpret_cast<TJpegErrors*>(info->err)->Back, 1); }

// A warning means corrupt or missing data, which libjpeg would show as grey.
void JpegMessage(j_common_ptr info, int level) {
  if (level < 0) ++reinterpret_cast<TJpegErrors*>(info->err)->Warnings;
}

void JpegProgress(j_common_ptr info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number > kMaxJpegScans) JpegFailed(info);
}

// The largest eighths-scale whose result is still at least the size wanted.
unsigned JpegScale(unsigned width, unsigned height, int atLeastWidth, int atLeastHeight) {
  if (atLeastWidth <= 0 || atLeastHeight <= 0) return 8;
  for (const unsigned eighths : {1u, 2u, 4u})
    if (width * eighths / 8 >= static_cast<unsigned>(atLeastWidth) &&
        height * eighths / 8 >= static_cast<unsigned>(atLeastHeight))
      return eighths;
  return 8;
}

// Fills `decoded`; the state stays kDamaged unless every row was decoded
// without a warning.
void DecodeJpegInto(std::string_view bytes, int atLeastWidth, int atLeastHeight, TDecoded& decoded) {
  jpeg_decompress_struct info;
  TJpegErrors errors;
  jpeg_progress_mgr progress;
  info.err = jpeg_std_error(&errors.Manager);
  errors.Manager.error_exit = JpegFailed;
  errors.Manager.emit_message = JpegMessage;
  decoded.State = TDecodeState::kDamaged;
  if (setjmp(errors.Back)) {
    jpeg_destroy_decompress(&info);
    return;
  }
  jpeg_create_decompress(&info);
  progress.progress_monitor = JpegProgress;
  info.progress = &progress;
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  decoded.Width = static_cast<int>(info.image_width);
  decoded.Height = static_cast<int>(info.image_height);
  if (!SizeAllowed(info.image_width, info.image_height)) {
    decoded.State = TDecodeState::kTooManyPixels;
    jpeg_destroy_decompress(&info);
    return;
  }
  info.scale_num = JpegScale(info.image_width, info.image_height, atLeastWidth, atLeastHeight);
  info.scale_denom = 8;
  // Blue, green, red and a filler byte: one little-endian 0x..RRGGBB word.
  info.out_color_space = JCS_EXT_BGRX;
  jpeg_start_decompress(&info);
  decoded.Image.Width = static_cast<int>(info.output_width);
  decoded.Image.Height = static_cast<int>(info.output_height);
  decoded.Image.Pixels.resize(static_cast<std::size_t>(info.output_width) * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(decoded.Image.Pixels.data() +
                                              static_cast<std::size_t>(info.output_scanline) * info.output_width);
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  if (errors.Warnings == 0) decoded.State = TDecodeState::kDecoded;
}

TDecoded DecodeJpeg(std::string_view bytes, int atLeastWidth, int atLeastHeight) {
  TDecoded decoded;
  DecodeJpegInto(bytes, atLeastWidth, atLeastHeight, decoded);
  if (!decoded.Decoded()) {
    decoded.Image = {};
    return decoded;
  }
  for (std::uint32_t& pixel : decoded.Image.Pixels) pixel &= 0xFFFFFF;
  return decoded;
}

}  // namespace

std::optional<TPictureFormat> FormatOf(std::string_view bytes) {
  if (bytes.starts_with(kPngSignature)) return TPictureFormat::kPng;
  if (bytes.starts_with(kJpegSignature)) return TPictureFormat::kJpeg;
  return std::nullopt;
}

std::string_view FileSuffixOf(TPictureFormat format) { return format == TPictureFormat::kPng ? ".png" : ".jpg"; }

TDecoded Decode(std::string_view bytes, int atLeastWidth, int atLeastHeight) {
  TDecoded decoded;
  if (bytes.size() > kMaxPictureBytes) {
    decoded.State = TDecodeState::kTooManyBytes;
    return decoded;
  }
  const std::optional<TPictureFormat> format = FormatOf(bytes);
  if (!format) return decoded;
  return *format == TPictureFormat::kPng ? DecodePng(bytes) : DecodeJpeg(bytes, atLeastWidth, atLeastHeight);
}

}  // namespace picture
