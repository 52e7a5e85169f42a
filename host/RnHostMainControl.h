#pragma once

#include "RnClock.h"
#include "RnMessageShowCtr.h"
#include "RnNativeChannel.h"
#include "RnShareMessageMgr.h"

#include "KmFileStamp.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

class RnPreferences;
class RnSharedMessage;

// The host's browser numbering.
enum RnHostBrowserType {
    RnHostBrowserChrome = 0,
    RnHostBrowserEdge = 1,
    RnHostBrowserFirefox = 2,
    RnHostBrowserOpera = 3,
    RnHostBrowserBrave = 4,
};

// The browser that started the host, from its first argument: the calling
// extension's origin, or for Firefox the path of the manifest it found.
int browserTypeFromArgument(const QString &argument);

// The host's controller: reads the extension's messages from standard input
// on a thread of its own, answers on standard output, keeps the connected
// marks and forwards the main program's mailbox messages.
class RnHostMainControl : public QObject
{
    Q_OBJECT

public:
    static RnHostMainControl *instance();

    void setBrowserType(int type);
    void startHost();

public slots:
    void sendMessage(QString message);
    RnPreferences *preferences();
    void resetPreferences();
    void messageHandle(QString msg);
    void getInfoMsgHandle();
    void shareMessageRecv(const RnSharedMessage &msg);
    void appRuningChange();

private:
    explicit RnHostMainControl(QObject *parent = nullptr);
    ~RnHostMainControl() override;

    void hostRun();
    QByteArray readNativeMessage();
    // Nothing larger than the browsers take is written; what names the
    // message in that log line.
    void sendMessageForByte(const QByteArray &text, const char *what = "message");
    void setBrowserConnected(bool value);
    void clearBrowserMarks();
    void identifyBrowser(int type);
    void sendAllInfoLocked();
    // The mailbox had messages this host never saw before one of this type.
    void missedMessages(int type);
    // Drops the cached preferences unless the settings file is provably the
    // one they were read from.
    void dropPreferencesIfFileChanged();
    void finish();

    // Runs on the GUI thread, in posting order.
    void post(std::function<void()> function);
    void postInfo(const QString &text);

    RnMessageShowCtr m_debugWindow;
    RnPreferences *m_preferences = nullptr;
    KmFileStamp m_preferencesStamp; // of the file m_preferences was read from
    RnClock &m_clock;               // before the mailbox, which waits by it
    RnShareMessageMgr m_mailbox;
    std::atomic<int> m_browserType{RnHostBrowserChrome};
    std::atomic<bool> m_infoRequested{false};
    std::atomic<bool> m_browserReported{false};

    // Guards the preferences cache and the connected marks; taken before
    // the output lock.
    std::recursive_mutex m_stateLock;
    unsigned m_marksSet = 0; // bit per browser type whose mark this run set

    RnNativeChannel m_channel;
    std::thread m_reader;
};
