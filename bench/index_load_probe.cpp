// One first load in a process of its own, as zunta loads its index once at
// start-up, into memory the process has never touched: either the item
// index from the folder, or a plain read of the same file into one reused
// buffer of 64 KiB. Prints how long it took, in nanoseconds, and nothing
// else; bank_bench starts it afresh for every round.
//   index_load_probe load|read FOLDER
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "data/bank/item_index.h"
#include "platform/data_folder.h"

namespace {

std::int64_t Now() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// The bytes read, or -1.
std::int64_t PlainRead(const std::filesystem::path& file) {
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return -1;
  std::vector<char> buffer(std::size_t{64} << 10);
  std::int64_t total = 0;
  ssize_t got = 0;
  while ((got = ::read(descriptor, buffer.data(), buffer.size())) > 0) total += got;
  ::close(descriptor);
  return got < 0 ? -1 : total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::filesystem::path folderPath = argv[2];
  const bool load = std::strcmp(argv[1], "load") == 0;
  if (!load && std::strcmp(argv[1], "read") != 0) return 2;
  platform::TDiskFolder folder(folderPath);
  bank::TItemIndex index;
  const std::int64_t start = Now();
  bool done = false;
  if (load) {
    index.LoadIndex(folder);
    done = index.LoadStatus() == platform::TReadStatus::kRead && !index.Empty();
  } else {
    done = PlainRead(folderPath / "Indexes.Dat") > 0;
  }
  const std::int64_t took = Now() - start;
  if (!done) return 1;
  std::printf("%lld\n", static_cast<long long>(took));
  return 0;
}
