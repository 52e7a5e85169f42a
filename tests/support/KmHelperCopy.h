#pragma once

#include <QString>

namespace KmTest {

// Copies the helper program `helper` (built beside the tests) to a file named
// `name` in a folder of this test process only, so a rule on that path
// reaches no process of another test. Returns the copy's path, empty on error.
QString privateHelperCopy(const QString &helper, const QString &name);

// The same in a folder of the system's layout below this test process's root
// ("usr/bin", "app/bin"), for rules that go by a program's file name.
QString privateHelperCopyIn(const QString &helper, const QString &folder, const QString &name);

} // namespace KmTest
