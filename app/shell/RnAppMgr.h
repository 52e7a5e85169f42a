#pragma once

#include <QObject>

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

private:
    RnAppMgr();

    QObject *m_mainWindow = nullptr;
};
