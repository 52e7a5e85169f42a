// The host's answer times with 2,000, 20,000 and 100,000 web entries: the
// first request as a browser makes it (the host started, "#@getAllInfo" sent
// at once, until the last byte of the answer), beside a plain program
// started the same way that answers the same bytes from a file, and warm
// requests after it, with the main program running and not; an answer over
// the browsers' 1 MB limit is not sent, which is said. Then a mailbox write
// to the forwarded frame.
#include "KmBenchHome.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "RnAllInfoWriter.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnSharedMessage.h"
#include "RnShareMessageMgr.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Puts four little-endian length bytes in front of the text. The 14 bytes of "#@getAllInfo" with
// its quotes become 0E 00 00 00 and the text, 18 bytes in all.
QByteArray frame(const QByteArray &text)
{
    QByteArray out(4, '\0');
    qToLittleEndian<quint32>(quint32(text.size()), out.data());
    return out + text;
}

// Fills the web list of plan 0 with items that each carry a schedule of their own and saves it to
// the configured path, which main then loads again. With 0 entries the loop adds nothing and the
// file is still saved.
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

// One child process spoken to in length-prefixed frames over its standard input and output. The
// order is start, then send and next, then stop. Where main returns early without stop, the
// QProcess destructor kills a child that still runs.
class Host
{
public:
    bool start()
    {
        // The host program is looked for beside this benchmark's own. Its one argument has the
        // form of the extension origin that a browser hands to a native messaging host.
        return start(QCoreApplication::applicationDirPath() + QStringLiteral("/RnChromeHostApp"),
                     {QStringLiteral("chrome-extension://benchbenchbenchbenchbenchbenchbe/")});
    }
    bool start(const QString &program, const QStringList &arguments)
    {
        m_process.setProgram(program);
        m_process.setArguments(arguments);
        m_process.start();
        // True means only that the process was launched. Whatever the program does to get ready
        // still falls into the time of the first answer.
        return m_process.waitForStarted(10000);
    }
    void send(const QByteArray &text)
    {
        m_process.write(frame(text));
        // No event loop runs in this program and write() only queues, so this wait moves the bytes
        // into the pipe.
        m_process.waitForBytesWritten(10000);
    }
    // The next whole frame's text, or empty after the timeout.
    QByteArray next(int timeoutMs = 60000)
    {
        // One deadline covers the whole frame: each wait below gets only the time that remains, so
        // an answer arriving in many pieces can't stretch the timeout.
        QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            m_buffer += m_process.readAllStandardOutput();
            if (m_buffer.size() >= 4) {
                const quint32 count = qFromLittleEndian<quint32>(m_buffer.constData());
                // A frame may come in pieces. With a prefix of 14 the text is taken only once 18
                // bytes are buffered; until then the loop reads on.
                if (quint32(m_buffer.size() - 4) >= count) {
                    const QByteArray text = m_buffer.mid(4, int(count));
                    // Only this frame is removed. Bytes of a following one stay in the buffer for
                    // the next call.
                    m_buffer.remove(0, int(count) + 4);
                    return text;
                }
            }
            // Checked after the buffer, so a complete frame from a program that has already ended
            // is still returned. Callers can't tell a timeout, an ended process and a frame of
            // length zero apart: all three give an empty result.
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return {};
            m_process.waitForReadyRead(int(deadline.remainingTime()));
        }
    }
    void stop()
    {
        // The closed channel gives the child end of input. One that still runs after 20 s is
        // killed, and the last wait collects it.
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
    // Line buffering brings each result out as it is printed, also when the output goes to a pipe
    // or file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    KmBench::isolate();
    QCoreApplication app(argc, argv);

    RnShareMessageMgr mailbox(QStringLiteral("RnChromeHostApp"), 4096);
    // The second argument is the reverse of "running", as the !running further down shows: false
    // announces a running main program.
    mailbox.writeMessage(RnSharedMessage(RnMessageStatus), false);

    const QString cat = QStandardPaths::findExecutable(QStringLiteral("cat"));
    for (int entries : {2000, 20000, 100000}) {
        writeSettings(entries);
        // The expected answer is computed from the saved file, not from the objects that
        // writeSettings built.
        RnPreferences settings(false);
        settings.loadPreferencesFromFile(RnProductInfo::configFilePath());
        for (bool running : {true, false}) {
            // The answer the host writes; over the browsers' limit it writes none.
            const QByteArray expected = allInfoAnswerBytes(&settings, running);
            const char *state = running ? "main program running" : "main program not running";
            // Skipped before any host starts, since next() would wait in vain for an answer. One
            // of exactly the limit's size is still measured.
            if (expected.size() > RnBrowserMessageLimit) {
                std::printf("getAllInfo, %d entries, %s: the answer of %lld bytes is over the browsers' 1 MB limit; "
                            "the host sends none\n",
                            entries, state, static_cast<long long>(expected.size()));
                continue;
            }
            // The running byte goes with every message.
            mailbox.writeMessage(RnSharedMessage(RnMessageStatus), !running);
            std::vector<double> first, warm, plain;
            int wrong = 0;
            // A new process each round keeps the first request a true first one. Five rounds give
            // 5 first and 15 warm times.
            for (int r = 0; r < 5; ++r) {
                Host host;
                QElapsedTimer timer;
                // Started ahead of the process, so launching it is part of the first figure.
                timer.start();
                if (!host.start())
                    return 1;
                host.send("\"#@getAllInfo\"");
                const QByteArray answer = host.next();
                if (answer.isEmpty())
                    return 1;
                first.push_back(timer.nsecsElapsed() / 1e6);
                // Only the size is compared, not the content; each mismatch adds 1 and is reported
                // after the rounds.
                wrong += answer.size() != expected.size();
                for (int i = 0; i < 3; ++i) {
                    // The host takes at most one message every 100 ms.
                    QThread::msleep(150);
                    // Restarted after the pause, so the 150 ms are not in the warm figure.
                    timer.restart();
                    host.send("\"#@getAllInfo\"");
                    if (host.next().isEmpty())
                        return 1;
                    warm.push_back(timer.nsecsElapsed() / 1e6);
                }
                host.stop();
            }
            // The floor: a program started the same way that reads the same
            // answer from a file and writes it.
            const QString file = KmBench::root() + QStringLiteral("/answer-%1-%2").arg(entries).arg(int(running));
            // The file holds the length prefix too, so that next() can take the copied output
            // apart like a host's answer.
            QFile out(file);
            if (out.open(QIODevice::WriteOnly))
                out.write(frame(expected));
            // Closed before the program below starts, so that every byte has left QFile's buffer.
            out.close();
            for (int r = 0; r < 5 && !cat.isEmpty(); ++r) {
                Host plainProgram;
                QElapsedTimer timer;
                timer.start();
                if (!plainProgram.start(cat, {file}))
                    return 1;
                // next() has already stripped the prefix, so this compares with the bare answer's
                // size.
                if (plainProgram.next().size() != expected.size())
                    return 1;
                plain.push_back(timer.nsecsElapsed() / 1e6);
                plainProgram.stop();
            }
            const KmBench::Spread f = KmBench::spread(first), w = KmBench::spread(warm), p = KmBench::spread(plain);
            std::printf("getAllInfo, %d entries, %s: first request from the host's start %s; a plain program "
                        "answering the same %lld bytes %s; ratio %.2f\n",
                        entries, state, qPrintable(KmBench::msText(f)), static_cast<long long>(expected.size()),
                        qPrintable(KmBench::msText(p)), f.median / p.median);
            std::printf("getAllInfo, %d entries, %s: later requests, 150 ms apart: %s\n", entries, state,
                        qPrintable(KmBench::msText(w)));
            if (wrong)
                std::printf("getAllInfo, %d entries, %s: %d first answers of another size\n", entries, state, wrong);
            const QString measure = QStringLiteral("host answer, %1 entries, %2, first request from start")
                                        .arg(QLocale(QLocale::English).toString(entries), QLatin1String(state));
            KmBench::tableLine(measure, KmBench::msText(f),
                               KmBench::msText(p) + QStringLiteral(" plain program, same bytes"),
                               KmBench::ratioText(f.median, p.median), QStringLiteral("-"));
        }
    }
    // The last pass left "not running" in the mailbox if it got as far as its write; this sets it
    // back before the forwarding test.
    mailbox.writeMessage(RnSharedMessage(RnMessageStatus), false);

    // A mailbox write reaches the extension within one poll of the host.
    writeSettings(0);
    Host host;
    if (!host.start())
        return 1;
    host.send("\"#@getAllInfo\"");
    // Takes the answer off the pipe. Left there, it would be counted below as the first forwarded
    // frame.
    host.next();
    QElapsedTimer timer;
    double total = 0;
    const int rounds = 5;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        // The two types alternate, starting with RnMessageDisableWebBlock, so no write repeats the
        // one before. Each follows directly on the previous frame, so the writes don't fall at
        // random points of the poll period.
        mailbox.writeMessage(RnSharedMessage(i % 2 ? RnMessageEnableWebBlock : RnMessageDisableWebBlock), false);
        if (host.next(5000).isEmpty())
            return 1;
        total += timer.nsecsElapsed() / 1e6;
    }
    std::printf("mailbox write to forwarded frame: %.1f ms on average over %d writes (poll once a second)\n",
                total / rounds, rounds);
    host.stop();
    return 0;
}
