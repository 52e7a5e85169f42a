#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <QPair>

// What a benchmark sees of its desktop (KmBench::ensureDisplay gives it):
// when a program's tray icon docks in the tray, and when it is first drawn
// there. One connection, read by the benchmark's own thread.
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
    // Whether the display reports drawing (its DAMAGE extension), which
    // drawn() needs.
    bool seesDrawing() const { return m_damageEvent != 0; }

    // Handles the events that have come; returns whether a window of pid
    // has been docked in the tray since forget() (or the start).
    bool docked(qint64 pid);
    // Whether a docked window of pid has shown more than one colour: its
    // icon drawn, not only its background.
    bool drawn(qint64 pid);
    void forget();

    // The connection's file descriptor, to wait on.
    int fd() const;

private:
    void poll();
    qint64 pidOf(xcb_window_t w);
    bool inTray(xcb_window_t w);
    bool showsPicture(xcb_window_t w);
    void lookAt(xcb_window_t w);

    xcb_connection_t *m_conn = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_tray = 0;
    xcb_atom_t m_pidAtom = 0;
    QList<qint64> m_dockedPids;
    QList<qint64> m_drawnPids;
    uint8_t m_damageEvent = 0; // the first event number of DAMAGE; 0: none
    // The docked windows not yet drawn, by their damage objects.
    QList<QPair<uint32_t, xcb_window_t>> m_watched;
};

// Whether the benchmark has a desktop with a tray: KM_BENCH_DISPLAY's, or one
// ensureDisplay() starts; says why not on standard error.
bool haveDesktop();
// Whether display has a window manager and, when tray is set, a tray host.
bool desktopReady(const QString &display, bool tray);

} // namespace KmBench
