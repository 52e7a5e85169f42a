#include "KmPlatform.h"

#include "KmConventions.h"

#include "linux/KmLinuxBrowserPlaces.h"
#include "linux/KmLinuxPowerEvents.h"
#include "linux/KmLinuxProcessService.h"
#include "linux/KmLinuxSessionIdleService.h"
#include "linux/KmLinuxShellLauncher.h"
#include "linux/KmXcbIdleService.h"
#include "linux/KmXcbWindowService.h"

#include <QMutex>

#include <atomic>
#include <memory>

namespace KmPlatform {

// The header declares this destructor without a body, so the program would not link without this
// definition.
KmProcessService::~KmProcessService() = default;
KmWindowService::~KmWindowService() = default;
KmIdleService::~KmIdleService() = default;
KmShellLauncher::~KmShellLauncher() = default;
KmBrowserPlaces::~KmBrowserPlaces() = default;

namespace {

// Null means the backend is in use. The slots do not own what they point to: a replacement must
// outlive its time in the slot and the references handed out meanwhile.
std::atomic<KmProcessService *> g_processes{nullptr};
std::atomic<KmWindowService *> g_windows{nullptr};
std::atomic<KmIdleService *> g_idle{nullptr};
std::atomic<KmPowerEvents *> g_power{nullptr};
std::atomic<KmShellLauncher *> g_shell{nullptr};
std::atomic<KmBrowserPlaces *> g_browserPlaces{nullptr};

// In a Wayland session the idle time comes from the session's idle monitor,
// never from XWayland: that sees only the input of X programs, so it would
// count a user who types into other programs as away. Without a monitor the
// idle time is 0 (the service says so in the log).
std::unique_ptr<KmIdleService> makeIdleBackend()
{
    if (isWaylandSession())
        return std::make_unique<KmLinuxSessionIdleService>();
    return std::make_unique<KmXcbIdleService>();
}

QMutex g_readOnlyMutex;
QStringList g_readOnlyKeys;

} // namespace

KmProcessService &processes()
{
    // The slot is checked before the static below, so no backend is built while a replacement is
    // set.
    if (KmProcessService *s = g_processes.load())
        return *s;
    static KmLinuxProcessService backend;
    return backend;
}

KmProcessService *setProcesses(KmProcessService *service)
{
    return g_processes.exchange(service);
}

KmWindowService &windows()
{
    if (KmWindowService *s = g_windows.load())
        return *s;
    static KmXcbWindowService backend;
    return backend;
}

KmWindowService *setWindows(KmWindowService *service)
{
    return g_windows.exchange(service);
}

KmIdleService &idle()
{
    if (KmIdleService *s = g_idle.load())
        return *s;
    // The choice is made once: a monitor that appears later does not change the backend.
    static const std::unique_ptr<KmIdleService> backend = makeIdleBackend();
    return *backend;
}

KmIdleService *setIdle(KmIdleService *service)
{
    return g_idle.exchange(service);
}

KmPowerEvents &power()
{
    if (KmPowerEvents *s = g_power.load())
        return *s;
    // Lives as long as the process: signals may arrive until the end.
    static KmPowerEvents *backend = new KmLinuxPowerEvents;
    return *backend;
}

KmPowerEvents *setPower(KmPowerEvents *service)
{
    return g_power.exchange(service);
}

KmShellLauncher &shell()
{
    if (KmShellLauncher *s = g_shell.load())
        return *s;
    static KmLinuxShellLauncher backend;
    return backend;
}

KmShellLauncher *setShell(KmShellLauncher *service)
{
    return g_shell.exchange(service);
}

KmBrowserPlaces &browserPlaces()
{
    if (KmBrowserPlaces *s = g_browserPlaces.load())
        return *s;
    static KmLinuxBrowserPlaces backend;
    return backend;
}

KmBrowserPlaces *setBrowserPlaces(KmBrowserPlaces *service)
{
    return g_browserPlaces.exchange(service);
}

QStringList readOnlyRegistryKeys()
{
    QMutexLocker lock(&g_readOnlyMutex);
    // Returns a copy, which the caller can use without the lock.
    return g_readOnlyKeys;
}

QStringList setReadOnlyRegistryKeys(const QStringList &nativeKeyPaths)
{
    QMutexLocker lock(&g_readOnlyMutex);
    // Read and replaced under one lock, so two callers cannot both get the same previous list.
    QStringList previous = g_readOnlyKeys;
    g_readOnlyKeys = nativeKeyPaths;
    return previous;
}

} // namespace KmPlatform
