#include "KmLargePages.h"

#include <cstdint>

#include <sys/mman.h>

namespace KmPlatform {

void adviseLargePages(void *data, size_t size)
{
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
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

} // namespace KmPlatform
