#include "platform/page_population.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

void PopulatePages(void* block, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  static const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (start + pageSize - 1) & ~(pageSize - 1);
  const std::uintptr_t end = (start + bytes) & ~(pageSize - 1);
  if (end <= first) return;
  // Fails on systems older than Linux 5.14; the pages then come one by one.
  ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)block;
  (void)bytes;
#endif
}

}  // namespace platform
