// The host's answer times: "#@getAllInfo" to the last byte of the answer, and
// a mailbox write to the forwarded frame.
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnShareMessageMgr.h"
#include "RnSharedMessage.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>

namespace {

// Puts the length in front as four little-endian bytes: "abc" becomes 03 00 00 00 and then the
// text. This is how browsers frame native messages on little-endian machines.
QByteArray frame(const QByteArray &text)
{
    QByteArray out(4, '\0');
    qToLittleEndian<quint32>(quint32(text.size()), out.data());
    return out + text;
}

// Gives each site a schedule of its own, so that the settings file and the answer grow with the
// number of entries. The host is a separate process and gets the list through the saved file, so
// call this before starting it.
void writeSettings(int entries)
{
    RnPreferences preferences(false);
    KmMonitorItemsMgr *list = preferences.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr();
    for (int i = 0; i < entries; ++i) {
        auto *item = new KmMonitorItem(QUrl(QStringLiteral("site%1.example.com").arg(i)), nullptr);
        item->setUseSelfSchedule(true);
        auto *window = new KmScheduleItem;
        window->setRepeatMask(31);
        window->setStartTime(QTime(8, 0));
        window->setEndTime(QTime(18, 0));
        item->schedule().addItem(window);
        list->addItem(item);
    }
    preferences.savePreferencesToFile(RnProductInfo::configFilePath());
}

// Runs the host program as a child and plays the browser's part: framed requests go to its
// standard input, framed answers come from its standard output. Call start first and stop last;
// the calls block, as main runs no event loop.
class Host
{
public:
    bool start()
    {
        m_process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/RnChromeHostApp"));
        // A browser passes the calling extension's origin as the first argument.
        m_process.setArguments({QStringLiteral("chrome-extension://benchbenchbenchbenchbenchbenchbe/")});
        m_process.start();
        return m_process.waitForStarted(10000);
    }
    void send(const QByteArray &text)
    {
        m_process.write(frame(text));
        // Without an event loop the data leaves only when waited for.
        m_process.waitForBytesWritten(10000);
    }
    // The next whole frame's text, or empty after the timeout.
    QByteArray next(int timeoutMs = 60000)
    {
        QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            // The buffer lives on between calls, so a frame may arrive in pieces, and bytes of a
            // following frame are kept for the next call.
            m_buffer += m_process.readAllStandardOutput();
            if (m_buffer.size() >= 4) {
                const quint32 count = qFromLittleEndian<quint32>(m_buffer.constData());
                // With a length of 10, nine buffered bytes hold only five of the text, so the loop
                // reads on; fourteen complete the frame.
                if (quint32(m_buffer.size() - 4) >= count) {
                    const QByteArray text = m_buffer.mid(4, int(count));
                    m_buffer.remove(0, int(count) + 4);
                    return text;
                }
            }
            // Tested after the buffer, so a frame that has already arrived is still returned when
            // the time is up or the host has ended.
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return {};
            // Waits in slices of at most 100 ms, so that the deadline and the state of the process
            // are looked at again.
            m_process.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 100)));
        }
    }
    void stop()
    {
        // End of input asks the host to quit by itself; it is killed only if it is still running
        // after 20 seconds.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(20000))
            m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    QByteArray m_buffer;
};

} // namespace

int main(int argc, char **argv)
{
    // A home, registry and mailbox of its own.
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    const QByteArray base = QFile::encodeName(root.path());
    // These folders and variables must be ready before the first host starts, because the child
    // inherits the environment and finds its settings through it.
    for (const char *sub : {"/home/.local/share", "/tmp", "/registry"})
        QDir().mkpath(root.path() + QString::fromLatin1(sub));
    ::setenv("HOME", (base + "/home").constData(), 1);
    ::setenv("XDG_DATA_HOME", (base + "/home/.local/share").constData(), 1);
    ::setenv("TMPDIR", (base + "/tmp").constData(), 1);
    ::setenv("KM_REGISTRY_ROOT", (base + "/registry").constData(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QCoreApplication app(argc, argv);

    RnShareMessageMgr mailbox(QStringLiteral("RnChromeHostApp"), 4096);
    mailbox.writeMessage(RnSharedMessage(RnMessageStatus), false);

    for (int entries : {2000, 100000}) {
        writeSettings(entries);
        Host host;
        if (!host.start())
            return 1;
        QElapsedTimer timer;
        // The large list takes longer per answer, so it gets fewer rounds.
        const int rounds = entries > 10000 ? 3 : 10;
        qint64 best = -1;
        qint64 first = -1;
        qsizetype size = 0;
        for (int i = 0; i < rounds; ++i) {
            // The time runs from writing the request until the whole answer has been read and cut
            // out of the buffer.
            timer.start();
            host.send("\"#@getAllInfo\"");
            const QByteArray answer = host.next();
            const qint64 ns = timer.nsecsElapsed();
            // Empty means a timeout or an ended host; stopping here keeps a meaningless time out
            // of the results.
            if (answer.isEmpty())
                return 1;
            size = answer.size();
            if (first < 0)
                first = ns;
            if (best < 0 || ns < best)
                best = ns;
        }
        // The first request reads the settings file; later ones find it unchanged.
        std::printf("getAllInfo answer, %d entries: first %.2f ms, best %.2f ms, %lld bytes\n", entries,
                    first / 1e6, best / 1e6, static_cast<long long>(size));
        host.stop();
    }

    // A mailbox write reaches the extension within one poll of the host.
    writeSettings(0);
    Host host;
    if (!host.start())
        return 1;
    host.send("\"#@getAllInfo\"");
    // Takes the answer out of the pipe before the timing starts; otherwise the first next below
    // would return it in place of the forwarded frame.
    host.next();
    QElapsedTimer timer;
    double total = 0;
    const int rounds = 5;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        // The two messages take turns, beginning with the disabling one at i = 0, so each write
        // differs from the one before.
        mailbox.writeMessage(RnSharedMessage(i % 2 ? RnMessageEnableWebBlock : RnMessageDisableWebBlock), false);
        if (host.next(5000).isEmpty())
            return 1;
        total += timer.nsecsElapsed() / 1e6;
    }
    // An average suits this figure better than a best value, since the delay depends on where
    // between two polls a write falls.
    std::printf("mailbox write to forwarded frame: %.1f ms on average over %d writes (poll once a second)\n",
                total / rounds, rounds);
    host.stop();
    return 0;
}
