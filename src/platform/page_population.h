// Fresh memory costs the system one page fault per 4 KiB page where it is
// first written; a block of many megabytes written whole at once (the item
// index's records at start-up) is cheaper when its pages are asked for in
// one call.
#pragma once

#include <cstddef>

namespace platform {

// Asks the system for every whole page of `bytes` bytes at `block` in one
// call, ready to be written. The content stays as it is; where the system
// cannot do it, the pages come as they are first written, as before.
void PopulatePages(void* block, std::size_t bytes);

}  // namespace platform
