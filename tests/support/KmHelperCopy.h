#pragma once

#include "KmWindowService.h"

#include <QString>

namespace KmTest {

// Copies the helper program `helper` (built beside the tests) to a file named
// `name` in a folder of this test process only, so a rule on that path
// reaches no process of another test. Returns the copy's path, empty on error.
QString privateHelperCopy(const QString &helper, const QString &name);

// The same in a system folder ("usr/bin", "app/bin") below this test
// process's system root (KM_SYSTEM_ROOT), for rules on the programs that the
// system installs there.
QString systemHelperCopy(const QString &helper, const QString &folder, const QString &name);

// The first top-level window of process pid: only a shown one with
// visibleOnly, only one of that title where title is given (Qt's own hidden
// windows have none); 0 when there is none.
KmPlatform::WindowId helperWindow(qint64 pid, bool visibleOnly = false, const QString &title = QString());

} // namespace KmTest
