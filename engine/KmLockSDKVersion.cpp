/*
 * Returns the version as a string literal, which callers must not free, under an unmangled C name.
 */
#include "KmLockSDKGlobal.h"

extern "C" KMLOCKSDK_EXPORT const char *KmLockSDKVersion()
{
    return "3.8.1";
}
