/*
 * Hands out one shared service object: the one installed by setBrowserPlaces(), or else a built-in
 * Linux backend made on first need.
 */
#include "KmBrowserPlaces.h"

#include "linux/KmLinuxBrowserPlaces.h"

#include <atomic>

namespace KmPlatform {

KmBrowserPlaces::~KmBrowserPlaces() = default;

namespace {
std::atomic<KmBrowserPlaces *> g_browserPlaces{nullptr};
} // namespace

KmBrowserPlaces &browserPlaces()
{
    if (KmBrowserPlaces *s = g_browserPlaces.load())
        return *s;
    static KmLinuxBrowserPlaces backend;
    return backend;
}

KmBrowserPlaces *setBrowserPlaces(KmBrowserPlaces *service)
{
    // The caller gets the previous pointer to restore later; null brings back the built-in
    // backend. Nothing is deleted here.
    return g_browserPlaces.exchange(service);
}

} // namespace KmPlatform
