// zunta-make-icon SIZE FILE: writes the program's icon of SIZE x SIZE pixels
// (16 to 256) as a PNG file. Run by the build for each size the desktop asks
// for.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "packaging/icon/zunta_icon.h"
#include "toolkit/headless/png_writer.h"
#include "toolkit/screen_buffer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zunta-make-icon SIZE FILE\n");
    return 2;
  }
  int size = 0;
  try {
    std::size_t used = 0;
    size = std::stoi(argv[1], &used);
    if (used != std::string(argv[1]).size()) size = 0;
  } catch (const std::exception&) {
    size = 0;
  }
  if (size < kSmallestIcon || size > kLargestIcon) {
    std::fprintf(stderr, "zunta-make-icon: %s is not a size from 16 to 256\n", argv[1]);
    return 2;
  }

  TScreenBuffer screen;
  TCanvas canvas(screen);
  DrawZuntaIcon(canvas, size);

  // Written beside the target and renamed over it, so a failed run leaves no
  // half-written picture behind.
  const std::filesystem::path file = argv[2];
  const std::filesystem::path temporary = file.string() + ".part";
  std::error_code error;
  if (!WritePng(screen, {0, 0, size, size}, temporary)) {
    std::filesystem::remove(temporary, error);
    std::fprintf(stderr, "zunta-make-icon: cannot write %s\n", temporary.c_str());
    return 1;
  }
  std::filesystem::rename(temporary, file, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    std::fprintf(stderr, "zunta-make-icon: cannot write %s\n", file.c_str());
    return 1;
  }
  return 0;
}
