/*
 * Encodes generated pictures in memory and returns the file's bytes as a string. Both encoders ask
 * the pixel function for one colour per position, row by row from the top, and unpack it into
 * separate channel bytes. The PNG path fills the whole picture before encoding, while the JPEG
 * path hands over one row at a time. Checker supplies a ready pixel function for either.
 */
#include "support/picture_files.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace test_pictures {

std::string PngBytes(int width, int height, const TPixelOf& pixel, bool withAlpha) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  const std::size_t channels = withAlpha ? 4 : 3;
  std::vector<unsigned char> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t value = pixel(x, y);
      unsigned char* at =
          rows.data() +
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * channels;
      // The casts keep the low 8 bits, so 0x00123456 gives 0x12, 0x34, 0x56.
      at[0] = static_cast<unsigned char>(value >> 16);
      at[1] = static_cast<unsigned char>(value >> 8);
      at[2] = static_cast<unsigned char>(value);
      if (withAlpha) at[3] = static_cast<unsigned char>(value >> 24);
    }
  png_alloc_size_t size = 0;
  // With no memory given, this call only reports the size needed; the second one writes. A row
  // stride of 0 means rows packed without padding.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rows.data(), 0, nullptr)) std::abort();
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rows.data(), 0, nullptr)) std::abort();
  // The second call sets size to the bytes really written, so any surplus is cut off.
  bytes.resize(size);
  return bytes;
}

std::string JpegBytes(int width, int height, const TPixelOf& pixel, int quality, bool progressive) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  // Must follow jpeg_set_defaults, which would set the sampling factors back to subsampled chroma.
  for (int i = 0; i < info.num_components; ++i) info.comp_info[i].h_samp_factor = info.comp_info[i].v_samp_factor = 1;
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
  // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t value = pixel(x, y);
      row[static_cast<std::size_t>(x) * 3] = static_cast<unsigned char>(value >> 16);
      row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<unsigned char>(value >> 8);
      row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<unsigned char>(value);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // jpeg_mem_dest allocated the buffer with malloc and leaves it to the caller, so the bytes are
  // copied out before free.
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

TPixelOf Checker(std::uint32_t first, std::uint32_t second, int block) {
  // With blocks of 8, (7,0) sums to 0 and gives first, (8,0) sums to 1 and gives second, (8,8)
  // sums to 2 and gives first again.
  return [=](int x, int y) { return (x / block + y / block) % 2 == 0 ? first : second; };
}

}  // namespace test_pictures
