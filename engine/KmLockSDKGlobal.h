#pragma once

// The one export macro of KmLockSDK: marks the classes the programs use.
#if defined(KMLOCKSDK_LIBRARY)
#define KMLOCKSDK_EXPORT __attribute__((visibility("default")))
#else
#define KMLOCKSDK_EXPORT __attribute__((visibility("default")))
#endif
