#pragma once

#include <cstddef>

namespace KmPlatform {

// The size of a large page; blocks below are whole numbers of them.
constexpr size_t kLargePageSize = size_t(2) << 20;

// Asks the system to back the buffer [data, data + size) with large pages
// when its bytes are first written, so filling a buffer of many megabytes
// takes a few page faults instead of thousands. Only whole large pages inside
// the range are touched by the advice; where the system has no such advice,
// nothing happens.
void adviseLargePages(void *data, size_t size);

// A block of size bytes (a whole number of large pages), mapped on a
// large-page boundary and advised as above before any byte of it is written;
// null when the system has no room. Its bytes read as zero.
void *mapLargeBlock(size_t size);
// The block grown or shrunk to newSize bytes, moved when it has to be; its
// bytes are kept. Null, with the block left as it was, when there is no room.
void *remapLargeBlock(void *block, size_t oldSize, size_t newSize);
void unmapLargeBlock(void *block, size_t size);

} // namespace KmPlatform
