#pragma once

#include "KmPlatform.h"

#include <QStringList>

// Puts a replacement in place of one platform service for the life of this
// object (KmPlatform::setX), then restores what was in place before: the
// real service, or an outer replacement. Nest them like scopes.
template <typename Service, Service *(*Set)(Service *)>
class KmScopedService
{
public:
    explicit KmScopedService(Service &replacement) : m_previous(Set(&replacement)) {}
    ~KmScopedService() { Set(m_previous); }
    KmScopedService(const KmScopedService &) = delete;
    KmScopedService &operator=(const KmScopedService &) = delete;

private:
    Service *m_previous;
};

using KmScopedProcesses = KmScopedService<KmPlatform::KmProcessService, &KmPlatform::setProcesses>;
using KmScopedWindows = KmScopedService<KmPlatform::KmWindowService, &KmPlatform::setWindows>;
using KmScopedIdle = KmScopedService<KmPlatform::KmIdleService, &KmPlatform::setIdle>;
using KmScopedPower = KmScopedService<KmPlatform::KmPowerEvents, &KmPlatform::setPower>;
using KmScopedShell = KmScopedService<KmPlatform::KmShellLauncher, &KmPlatform::setShell>;
using KmScopedBrowserPlaces = KmScopedService<KmPlatform::KmBrowserPlaces, &KmPlatform::setBrowserPlaces>;

// The registry keys that report read-only, for the life of this object
// (KmPlatform::setReadOnlyRegistryKeys); the list before comes back at the end.
class KmScopedReadOnlyRegistryKeys
{
public:
    explicit KmScopedReadOnlyRegistryKeys(const QStringList &nativeKeyPaths)
        : m_previous(KmPlatform::setReadOnlyRegistryKeys(nativeKeyPaths))
    {
    }
    ~KmScopedReadOnlyRegistryKeys() { KmPlatform::setReadOnlyRegistryKeys(m_previous); }
    KmScopedReadOnlyRegistryKeys(const KmScopedReadOnlyRegistryKeys &) = delete;
    KmScopedReadOnlyRegistryKeys &operator=(const KmScopedReadOnlyRegistryKeys &) = delete;

private:
    QStringList m_previous;
};
