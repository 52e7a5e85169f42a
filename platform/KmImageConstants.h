#pragma once

// Which memory of the image (the program or shared library) that includes
// this header is read-only once it is loaded: its constants, and the tables
// of addresses the loader makes read-only after filling them in. Bytes there
// never change while the program runs.
//
// Header-only on purpose: each image that includes it describes itself.

#include <link.h>

#include <cstddef>
#include <cstdint>

// The image's own ELF header, placed by the linker.
extern "C" const ElfW(Ehdr) __ehdr_start __attribute__((visibility("hidden")));

namespace KmPlatform {
namespace {

class ImageConstants
{
public:
    ImageConstants()
    {
        const char *const image = reinterpret_cast<const char *>(&__ehdr_start);
        const auto *phdr = reinterpret_cast<const ElfW(Phdr) *>(image + __ehdr_start.e_phoff);
        const size_t count = __ehdr_start.e_phnum;
        // The header lies at the start of the segment loaded from offset 0.
        uintptr_t bias = 0;
        bool found = false;
        for (size_t i = 0; i < count && !found; ++i) {
            if (phdr[i].p_type == PT_LOAD && phdr[i].p_offset == 0) {
                bias = uintptr_t(image) - uintptr_t(phdr[i].p_vaddr);
                found = true;
            }
        }
        if (!found)
            return;
        for (size_t i = 0; i < count && m_count < kMaxRanges; ++i) {
            const bool constant = phdr[i].p_type == PT_LOAD && !(phdr[i].p_flags & PF_W);
            if (constant || phdr[i].p_type == PT_GNU_RELRO) {
                m_begin[m_count] = bias + uintptr_t(phdr[i].p_vaddr);
                m_end[m_count] = m_begin[m_count] + uintptr_t(phdr[i].p_memsz);
                ++m_count;
            }
        }
    }

    // True when all of [p, p + size) is such memory.
    bool holds(const void *p, size_t size) const
    {
        const uintptr_t at = uintptr_t(p);
        for (size_t i = 0; i < m_count; ++i)
            if (at >= m_begin[i] && at <= m_end[i] && size <= m_end[i] - at)
                return true;
        return false;
    }

private:
    static constexpr size_t kMaxRanges = 8;
    uintptr_t m_begin[kMaxRanges] = {};
    uintptr_t m_end[kMaxRanges] = {};
    size_t m_count = 0;
};

} // namespace
} // namespace KmPlatform
