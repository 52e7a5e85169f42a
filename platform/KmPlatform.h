#pragma once

#include "KmBrowserPlaces.h"
#include "KmIdleService.h"
#include "KmPowerEvents.h"
#include "KmProcessService.h"
#include "KmShellLauncher.h"
#include "KmWindowService.h"

#include <QStringList>

// The one way to reach a platform service and to replace it (platform/README.md).
//
// x() is the service in use: the Linux backend unless something else was
// set. setX(other) puts other in its place (not owned) and returns what was
// set before; setX(nullptr) puts the backend back. Tests replace services
// through KmScopedService (tests/support), which restores the previous one.
namespace KmPlatform {

KmProcessService &processes();
KmProcessService *setProcesses(KmProcessService *service);

KmWindowService &windows();
KmWindowService *setWindows(KmWindowService *service);

KmIdleService &idle();
KmIdleService *setIdle(KmIdleService *service);

// Created on first use, on the calling thread (it delivers its signals there).
KmPowerEvents &power();
KmPowerEvents *setPower(KmPowerEvents *service);

KmShellLauncher &shell();
KmShellLauncher *setShell(KmShellLauncher *service);

KmBrowserPlaces &browserPlaces();
KmBrowserPlaces *setBrowserPlaces(KmBrowserPlaces *service);

// Registry keys (and everything below them) that report isWritable() false
// and drop writes, besides those in KM_REGISTRY_READONLY (';'-separated).
// Empty by default; setReadOnlyRegistryKeys returns the list set before.
QStringList readOnlyRegistryKeys();
QStringList setReadOnlyRegistryKeys(const QStringList &nativeKeyPaths);

} // namespace KmPlatform
