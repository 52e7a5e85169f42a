#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QString>
#include <QtTest/QtTest>

namespace KmTest {

// Gives this process a fresh folder with its own HOME, XDG folders, TMPDIR
// and registry root (KM_REGISTRY_ROOT), a root for system folders
// (KM_SYSTEM_ROOT; the default XDG data folders lie below it) and a search
// path for installed programs (KM_PROGRAM_PATH), so tests run apart and in
// parallel.
// Widgets use the offscreen platform unless wantX11 is set: then DISPLAY is
// taken from KM_TEST_X_DISPLAY (the test script's Xvfb) and the xcb platform
// is used. Call before the application object is created. The folder is
// removed at exit unless KM_TEST_KEEP is set.
void isolateEnvironment(bool wantX11 = false);

// The isolated root folder of this test process.
QString rootDir();

// True when an X display was set up for this process.
bool hasX11();

// Path of a program built beside the test executables (bin folder).
QString binaryPath(const QString &name);

} // namespace KmTest

#ifdef KM_TEST_WANTS_X11
#define KM_TEST_X11_FLAG true
#else
#define KM_TEST_X11_FLAG false
#endif

// A QApplication test main in an isolated environment.
#define KM_TEST_MAIN(TestObject)                                   \
    int main(int argc, char **argv)                                \
    {                                                              \
        KmTest::isolateEnvironment(KM_TEST_X11_FLAG);              \
        QApplication app(argc, argv);                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                   \
        TestObject tc;                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                 \
        return QTest::qExec(&tc, argc, argv);                      \
    }

// A QCoreApplication test main in an isolated environment.
#define KM_TEST_MAIN_CORE(TestObject)                              \
    int main(int argc, char **argv)                                \
    {                                                              \
        KmTest::isolateEnvironment(false);                         \
        QCoreApplication app(argc, argv);                          \
        TestObject tc;                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                 \
        return QTest::qExec(&tc, argc, argv);                      \
    }
