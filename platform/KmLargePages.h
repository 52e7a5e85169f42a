#pragma once

#include <cstddef>

namespace KmPlatform {

// Asks the system to back the buffer [data, data + size) with large pages
// when its bytes are first written, so filling a buffer of many megabytes
// takes a few page faults instead of thousands. Only whole large pages inside
// the range are touched by the advice; where the system has no such advice,
// nothing happens.
void adviseLargePages(void *data, size_t size);

} // namespace KmPlatform
