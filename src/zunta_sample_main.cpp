// zunta-sample: writes the data files of a sample school into a folder.
//   zunta-sample DESCRIPTION-FILE FOLDER
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "datatool/sample_school.h"
#include "platform/data_folder.h"

// Returns 2 for a wrong call and 1 when the description, the folder or the building fails, so that
// a script can tell them apart.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: zunta-sample DESCRIPTION-FILE FOLDER\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "zunta-sample: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::string description{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::error_code ec;
  // The folder must be there already. With `ec` passed, a failing query reads as false instead of
  // throwing.
  if (!std::filesystem::is_directory(argv[2], ec)) {
    std::cerr << "zunta-sample: " << argv[2] << " is no folder\n";
    return 1;
  }
  platform::TDiskFolder folder(argv[2]);
  std::string error;
  // BuildSampleSchool gives its reason in `error`, which is shown with the description's name.
  if (!BuildSampleSchool(description, folder, error)) {
    std::cerr << "zunta-sample: " << argv[1] << ": " << error << "\n";
    return 1;
  }
  return 0;
}
