#pragma once

namespace KmPlatform {

// Reading the system's font configuration takes a good part of start-up. It
// is begun on a thread of its own at once; the first use of fonts waits for
// it instead of reading it a second time. Both calls are cheap no-ops where
// the system keeps no such configuration, and waiting without a start (or
// twice) returns at once.
void startFontWarmup();
void waitForFontWarmup();

} // namespace KmPlatform
