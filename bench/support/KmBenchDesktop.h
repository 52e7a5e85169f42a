#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <xcb/xcb.h>

// What a benchmark sees of its desktop (KmBench::ensureDisplay gives it):
// when a program's tray icon docks in the tray. One connection, read by the
// benchmark's own thread.
namespace KmBench {

class XWatch
{
public:
    // Connects to KM_BENCH_DISPLAY; ok() tells whether that worked and a tray
    // host runs there.
    XWatch();
    ~XWatch();
    XWatch(const XWatch &) = delete;
    XWatch &operator=(const XWatch &) = delete;

    bool ok() const { return m_conn && m_tray; }

    // Handles the events that have come; returns whether a window of pid
    // has been docked in the tray since forget() (or the start).
    bool docked(qint64 pid);
    void forget();

    // The connection's file descriptor, to wait on.
    int fd() const;

private:
    void poll();
    qint64 pidOf(xcb_window_t w);
    bool inTray(xcb_window_t w);

    xcb_connection_t *m_conn = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_tray = 0;
    xcb_atom_t m_pidAtom = 0;
    QList<qint64> m_dockedPids;
};

// Whether the benchmark has a desktop with a tray: KM_BENCH_DISPLAY's, or one
// ensureDisplay() starts; says why not on standard error.
bool haveDesktop();
// Whether display has a window manager and, when tray is set, a tray host.
bool desktopReady(const QString &display, bool tray);

} // namespace KmBench
