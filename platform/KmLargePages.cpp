#include "KmLargePages.h"

#include <cstdint>

#include <sys/mman.h>

namespace KmPlatform {

void adviseLargePages(void *data, size_t size)
{
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t kLargePage = uintptr_t(kLargePageSize);
    const uintptr_t begin = (uintptr_t(data) + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t end = (uintptr_t(data) + size) & ~(kLargePage - 1);
    if (!data || end <= begin)
        return;
    // Advice only: a refusal leaves the buffer as it was.
    (void)madvise(reinterpret_cast<void *>(begin), size_t(end - begin), MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

void *mapLargeBlock(size_t size)
{
    // One large page more than asked, so an aligned block lies inside; the
    // ends outside it are given back.
    const size_t mapped = size + kLargePageSize;
    void *p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    const uintptr_t at = uintptr_t(p);
    const uintptr_t begin = (at + kLargePageSize - 1) & ~uintptr_t(kLargePageSize - 1);
    if (begin > at)
        munmap(p, size_t(begin - at));
    if (at + mapped > begin + size)
        munmap(reinterpret_cast<void *>(begin + size), size_t(at + mapped - (begin + size)));
    adviseLargePages(reinterpret_cast<void *>(begin), size);
    return reinterpret_cast<void *>(begin);
}

void *remapLargeBlock(void *block, size_t oldSize, size_t newSize)
{
    void *p = mremap(block, oldSize, newSize, MREMAP_MAYMOVE);
    if (p == MAP_FAILED)
        return nullptr;
    adviseLargePages(p, newSize);
    return p;
}

void unmapLargeBlock(void *block, size_t size)
{
    if (block)
        munmap(block, size);
}

} // namespace KmPlatform
