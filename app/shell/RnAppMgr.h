#pragma once

#include <QObject>
#include <QUrl>

class RnPreferences;

// Where the program's parts find the current settings model and the main
// window; saves and tells the host, and restores the system at quit.
class RnAppMgr : public QObject
{
    Q_OBJECT
public:
    static RnAppMgr &instance();

    void setPreferences(RnPreferences *preferences) { m_preferences = preferences; }
    RnPreferences *preferences() const { return m_preferences; }

    // The main window; it has the slots stopRunningAppMsg(const KmMonitorItem*,
    // const QString&) and setTrayVisible(bool).
    void setMainWindow(QObject *window) { m_mainWindow = window; }
    QObject *mainWindow() const { return m_mainWindow; }

    void saveAndNotify();
    void sendUrl(const QUrl &url);
    void restoreSystemAndSave();
    void quitApp();

private:
    RnAppMgr();

    RnPreferences *m_preferences = nullptr;
    QObject *m_mainWindow = nullptr;
};
