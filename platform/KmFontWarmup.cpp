#include "KmFontWarmup.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <thread>

namespace KmPlatform {

namespace {
std::mutex g_lock;
std::thread g_thread;
// A program that ends before its first use of fonts still waits here.
struct JoinAtExit {
    ~JoinAtExit() { waitForFontWarmup(); }
} g_joinAtExit;
} // namespace

void startFontWarmup()
{
    const std::lock_guard<std::mutex> hold(g_lock);
    if (g_thread.joinable())
        return;
    // The library's first caller loads the configuration and its caches;
    // every later caller shares it.
    g_thread = std::thread([] { FcInit(); });
}

void waitForFontWarmup()
{
    const std::lock_guard<std::mutex> hold(g_lock);
    if (g_thread.joinable())
        g_thread.join();
}

} // namespace KmPlatform
