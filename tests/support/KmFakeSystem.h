#pragma once

#include "KmIdleService.h"
#include "KmProcessService.h"
#include "KmScopedService.h"
#include "KmWindowService.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A scripted desktop for tests: processes, windows, the foreground window and
// the idle time are set by the test; every kill, hide, restore and start is
// recorded. While it lives it replaces the platform's process, window and
// idle services (KmScopedService).
class KmFakeSystem final : public KmPlatform::KmProcessService,
                           public KmPlatform::KmWindowService,
                           public KmPlatform::KmIdleService
{
public:
    struct Window
    {
        KmPlatform::WindowId id = 0;
        qint32 pid = 0;
        bool visible = true;
        KmPlatform::WindowId parent = 0;
        QString title;
    };

    KmFakeSystem();
    ~KmFakeSystem() override;

    // Script. A process started with a start time of 0 gets a fresh one.
    void addProcess(qint32 pid, const QString &path, quint64 startTime = 0);
    void removeProcess(qint32 pid);
    void clearProcesses();
    void setListFails(bool fails) { m_listFails = fails; }
    void setSelfPid(qint32 pid) { m_selfPid = pid; }
    // The parent of a process (parentProcessId); none set: 0.
    void setParent(qint32 pid, qint32 parent) { m_parents.insert(pid, parent); }
    void addWindow(KmPlatform::WindowId id, qint32 pid, bool visible = true);
    void clearWindows() { m_windows.clear(); }
    // A child window: not a top-level window; listed by childWindows(parent).
    void addChildWindow(KmPlatform::WindowId id, KmPlatform::WindowId parent, bool visible = true);
    void setWindowTitle(KmPlatform::WindowId id, const QString &title);
    void setForeground(KmPlatform::WindowId id) { m_foreground = id; }
    void setIdle(quint32 ms) { m_idle = ms; }
    // When set, a started program appears as a process with this pid.
    void setStartSucceeds(bool ok) { m_startSucceeds = ok; }
    // When set, a killed process disappears from the list.
    void setKillRemoves(bool removes) { m_killRemoves = removes; }

    // Record.
    QList<qint32> kills;
    QList<KmPlatform::WindowId> hides;
    QList<KmPlatform::WindowId> restores;
    QStringList starts;
    int listCalls = 0;
    void clearRecords();

    bool windowVisible(KmPlatform::WindowId id) const;
    // Whether windows can be hidden (false: as in a Wayland session).
    bool canHide = true;

    // ProcessService
    bool listProcesses(QList<KmPlatform::ProcessEntry> &out) override;
    qint32 currentPid() override { return m_selfPid; }
    QString executablePath(qint32 pid) override;
    quint64 processStartTime(qint32 pid) override;
    bool terminateProcess(qint32 pid, quint64 startTime) override;
    bool startProgram(const QString &path) override;
    qint32 parentProcessId(qint32 pid) override { return m_parents.value(pid); }

    // WindowService
    QList<KmPlatform::WindowId> topLevelWindows() override;
    qint32 windowPid(KmPlatform::WindowId window) override;
    bool isVisible(KmPlatform::WindowId window) override;
    void hideWindow(KmPlatform::WindowId window) override;
    bool canHideWindowsOf(const QList<qint32> &) override { return canHide; }
    void restoreWindow(KmPlatform::WindowId window) override;
    QList<KmPlatform::WindowId> childWindows(KmPlatform::WindowId window) override;
    void setMapped(KmPlatform::WindowId window, bool mapped) override;
    QString windowTitle(KmPlatform::WindowId window) override;
    KmPlatform::WindowId foregroundWindow() override { return m_foreground; }

    // IdleService
    quint32 idleMilliseconds() override { return m_idle; }

private:
    struct Process
    {
        qint32 pid;
        QString path;
        quint64 startTime;
    };
    QList<Process> m_processes;
    QList<Window> m_windows;
    QHash<qint32, qint32> m_parents;
    quint64 m_nextStart = 1000;
    qint32 m_selfPid;
    qint32 m_nextPid = 50000;
    KmPlatform::WindowId m_foreground = 0;
    quint32 m_idle = 0;
    bool m_listFails = false;
    bool m_startSucceeds = true;
    bool m_killRemoves = true;

    // Last: installed once the script above is in place, removed first.
    KmScopedProcesses m_useProcesses{*this};
    KmScopedWindows m_useWindows{*this};
    KmScopedIdle m_useIdle{*this};
};
