#pragma once

#include <QObject>
#include <QSet>

class QWidget;

// Where the program's parts find the main window; wires the settings
// effects and the mailbox, and restores the system at quit.
class RnAppMgr : public QObject
{
    Q_OBJECT
public:
    static RnAppMgr &instance();

    // The main window; it has the slots stopRunningAppMsg(const KmMonitorItem*,
    // const QString&) and setTrayVisible(bool).
    void setMainWindow(QObject *window) { m_mainWindow = window; }
    QObject *mainWindow() const { return m_mainWindow; }

    void restoreSystemAndSave();
    void quitApp();

    // Closes the program's shown windows, as the lock engine asks when the
    // user is away or the program was left in the background: each top-level
    // window of Qt's own list that a window manager would manage, closed as
    // its user closes it (the prompt and the main window hide); menus and
    // tool tips are left, and so is a window kept open.
    void closeOwnWindows();
    void setKeptOpen(const QWidget *window, bool keep);

private:
    RnAppMgr();

    QObject *m_mainWindow = nullptr;
    QSet<const QWidget *> m_keptOpen;
};
