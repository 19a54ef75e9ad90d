// zunta-man-keys: puts the KEYS section, made from the screens' help texts,
// into a manual page of zunta, in front of its FILES section (a section
// there already is replaced). Run by the build on the page it configured.
//   zunta-man-keys en|ru PAGE OUTPUT
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "help/man_keys.h"

int main(int argc, char** argv) {
  const std::string language = argc == 4 ? argv[1] : "";
  if (language != "en" && language != "ru") {
    std::cerr << "usage: zunta-man-keys en|ru PAGE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::cerr << "zunta-man-keys: cannot read " << argv[2] << "\n";
    return 1;
  }
  const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const help::TManLanguage manLanguage = language == "en" ? help::TManLanguage::kEnglish : help::TManLanguage::kRussian;
  const std::string heading = help::ManKeysHeading(manLanguage);
  const std::string before = language == "en" ? ".SH FILES" : ".SH ФАЙЛЫ";
  const std::string written = help::WithKeysSection(page, heading, help::ManKeysSection(manLanguage), before);
  if (help::KeysSectionOf(written, heading).empty()) {
    std::cerr << "zunta-man-keys: " << argv[2] << " has no " << before << " section\n";
    return 1;
  }
  // Written beside the output and renamed over it: a page half written is never left under its name.
  const std::filesystem::path output(argv[3]);
  const std::filesystem::path temporary = output.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << written;
    if (!out.flush()) {
      std::cerr << "zunta-man-keys: cannot write " << temporary.string() << "\n";
      return 1;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, output, error);
  if (error) {
    std::cerr << "zunta-man-keys: cannot write " << output.string() << ": " << error.message() << "\n";
    std::filesystem::remove(temporary, error);
    return 1;
  }
  return 0;
}
