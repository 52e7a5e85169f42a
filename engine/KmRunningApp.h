#pragma once

#include "KmLockSDKGlobal.h"
#include "KmProcessService.h"
#include "KmWindowService.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

class QTimer;

// One running program as the monitor sees it: its path, the processes grouped
// under it, whether the user has it unlocked, its last active window and its
// inactivity timer. Created and deleted by KmRunningAppsMonitor only.
class KmRunningApp : public QObject
{
    Q_OBJECT
public:
    explicit KmRunningApp(const QString &path = QString());
    KmRunningApp(const KmRunningApp &other);
    KmRunningApp &operator=(const KmRunningApp &other);
    ~KmRunningApp() override;

    bool operator==(const KmRunningApp &other) const { return m_path == other.m_path; }
    bool operator!=(const KmRunningApp &other) const { return m_path != other.m_path; }

    QString name() const { return m_name; }
    QString path() const { return m_path; }
    // The file name with every ".exe" removed (case-sensitive).
    QString appName() const;
    QUrl fileUrl() const { return QUrl::fromLocalFile(m_path); }

    void addPid(qint32 pid);
    bool hasPid(qint32 pid) const { return m_startTimes.contains(pid); }
    const QList<qint32> &pids() const { return m_pids; }
    // Keeps only the given ids (the processes a scan still sees).
    void retainPids(const QSet<qint32> &seen);
    bool isSelf() const;

    bool isGranted() const { return m_granted; }
    void setGranted(bool granted) { m_granted = granted; }
    KmPlatform::WindowId lastActiveWindow() const { return m_lastActiveWindow; }
    void setLastActiveWindow(KmPlatform::WindowId window) { m_lastActiveWindow = window; }
    int visibleWindowCount() const { return m_visibleWindowCount; }
    // Numbers the windows the engine hides, over all entries: the number of
    // the last one hidden, and of this entry's last (0 when none).
    static quint64 hideSerial();
    quint64 lastHideSerial() const { return m_lastHideSerial; }

    // Whether a running path belongs to this entry: the same path, or, for an
    // entry under an install folder, any file in its folder tree.
    bool matchesRunningPath(const QString &runningPath) const;
    // Re-reads the install folder (empty when not under an install folder or
    // when the file no longer exists).
    void refreshInstallFolder();
    static bool isStandardInstallPath(const QString &path);
    // isStandardInstallPath(path()), worked out once.
    bool hasStandardInstallPath() const { return m_installPath; }

    int countVisibleWindows();
    // The own program's windows are closed by the program itself, whatever
    // the display server: the control asks for it (closeOwnWindowsRequested).
    void hideWindows();
    void terminateAll();
    // The same, leaving the processes in spared alone.
    void terminateAllBut(const QSet<qint32> &spared);
    // How the first process that terminateAll ended was started (an empty
    // program before, or when it could not be read).
    const KmPlatform::ProcessLaunch &endedLaunch() const { return m_endedLaunch; }
    void restoreWindow();
    void startUnactiveTimer();
    void stopUnactiveTimer();
    // Interval of the running inactivity timer in ms; -1 when none runs.
    int unactiveTimerInterval() const;

    // Not used by the engine.
    QString folderPath() const;
    void hideWindow(KmPlatform::WindowId window);
    void hideChildWindows(KmPlatform::WindowId window);
    void showChildWindows(KmPlatform::WindowId window);
    void hideFirstChildWindow(KmPlatform::WindowId window);
    static QString selfModulePath();
    void debugTest();

public slots:
    void timeout();

private:
    // Visible top-level windows of the entry's processes.
    QList<KmPlatform::WindowId> visibleWindows() const;
    void hideVisibleWindows();

    int m_visibleWindowCount = 0;
    QString m_name;
    QString m_path;
    bool m_granted = true;
    QList<qint32> m_pids;
    KmPlatform::WindowId m_lastActiveWindow = 0;
    QTimer *m_unactiveTimer = nullptr;
    // Start time per id in pids: tells a reused id apart; also the fast lookup.
    QHash<qint32, quint64> m_startTimes;
    QString m_installFolder;
    bool m_installPath = false;
    KmPlatform::ProcessLaunch m_endedLaunch;
    quint64 m_lastHideSerial = 0;
};

Q_DECLARE_METATYPE(KmRunningApp)
