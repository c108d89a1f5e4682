#pragma once
// Large blocks of fresh memory on huge pages. On a virtual machine a page fault every 4 KiB
// costs more than the arithmetic on that page; a huge page takes one fault in 512. The advice
// covers the whole 2 MiB pages inside the block, which stays its allocator's own.
#include <cstddef>
#include <cstdint>

#include <sys/mman.h>

namespace strakel {

inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

inline void adviseHugePages(void* block, std::size_t bytes) {
    if (!block || bytes < 2 * kHugePage) return;
    const auto first = (reinterpret_cast<std::uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
    const auto last = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(kHugePage - 1);
    if (last > first) (void)madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

} // namespace strakel
