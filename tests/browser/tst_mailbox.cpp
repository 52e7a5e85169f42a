/*
 * Tests a mailbox in shared memory from three sides: through RnShareMessageMgr, through a raw view
 * of the same bytes, and through helper processes that may run under other user ids. init() gives
 * a test a fresh manager on a 4096-byte segment and blanks it, and cleanup() lets it go; tests
 * that need the segment gone, or do without it, drop m_mgr themselves first. Helpers talk in
 * single lines such as "ready", "held" or "taken", and the test waits for that line before its
 * next step, because the order between processes is what is being tested. Closing a helper's input
 * tells it to release what it holds.
 */
#include "KmTestEnv.h"

#include "RnShareMessageMgr.h"
#include "RnSharedMessage.h"

#include "IKmLogConfig.h"

#include "KmSharedSegment.h"

#include <QProcess>
#include <QtEndian>

#include <atomic>
#include <cstring>
#include <memory>

#include <csignal>
#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The helper processes get no key on their command line, so this must stay equal to the name they
// open by themselves.
const QString kKey = QStringLiteral("RnChromeHostApp");

// A plain second view of the segment, to check and forge raw bytes.
struct RawSegment {
    // Only attaches and never creates, so a manager must already hold the segment when a
    // RawSegment is built; init() sees to that.
    KmPlatform::KmSharedSegment memory{kKey};
    RawSegment() { memory.attach(); }
    QByteArray bytes()
    {
        memory.lock();
        // This constructor copies the bytes, so the snapshot stays valid and unchanged after the
        // unlock.
        QByteArray b(static_cast<const char *>(memory.constData()), memory.size());
        memory.unlock();
        return b;
    }
    // Writes the layout by hand, little-endian: sequence at 0, running flag at 5, type at 8,
    // length at 12, payload from 16. The length is stored as given and not taken from the payload,
    // so put(5, 6, -1, "abc") makes a header that lies about its content. The payload itself has
    // to fit into the segment size less 16.
    void put(quint32 sequence, qint32 type, qint32 length, const QByteArray &payload = {})
    {
        memory.lock();
        auto *p = static_cast<uchar *>(memory.data());
        std::memset(p, 0, size_t(memory.size()));
        qToLittleEndian(sequence, p);
        // Byte 5 is 1 while the writer runs and 0 in a final message, so a forged message counts
        // as one from a running writer.
        p[5] = 1;
        qToLittleEndian(type, p + 8);
        qToLittleEndian(length, p + 12);
        std::memcpy(p + 16, payload.constData(), size_t(payload.size()));
        memory.unlock();
    }
};

// No bounds check in either helper: four bytes must exist from the given offset on.
quint32 u32(const QByteArray &b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
qint32 i32(const QByteArray &b, int at) { return qFromLittleEndian<qint32>(b.constData() + at); }

struct Seen {
    // -1 means the callback never ran, which keeps that case apart from type 0, a real status
    // message.
    int type = -1;
    QByteArray payload;
};

// A mailbox peer process, as this user or as another one (the tests run as
// root and drop to an unprivileged id). Every user has an own runtime folder;
// all share one temporary folder, as users of a machine do.
struct Peer {
    QProcess process;

    // Makes the home and runtime folders of one user and hands them over with mode 0700. The
    // parents get 0711, which lets other ids pass through without listing them. A failed chown or
    // chmod only logs a warning, and the home path is returned all the same.
    static QString userFolder(uid_t uid)
    {
        const QString home = KmTest::rootDir() + QStringLiteral("/users/%1").arg(uid);
        QDir().mkpath(home + QStringLiteral("/runtime"));
        // The other users pass through the test's folder to their own.
        for (const QString &path : {KmTest::rootDir(), KmTest::rootDir() + QStringLiteral("/users")})
            ::chmod(QFile::encodeName(path).constData(), 0711);
        for (const QString &path : {home, home + QStringLiteral("/runtime")}) {
            const QByteArray native = QFile::encodeName(path);
            if (::chown(native.constData(), uid, uid) != 0 || ::chmod(native.constData(), 0700) != 0)
                qWarning("cannot hand %s to user %d", native.constData(), int(uid));
        }
        return home;
    }

    static QString sharedTmp()
    {
        // World-writable with the sticky bit: any user can add files here, but an ordinary user
        // cannot remove or rename those of another. The mode is set by a separate chmod because
        // the umask would trim it at creation.
        const QString tmp = KmTest::rootDir() + QStringLiteral("/shared-tmp");
        QDir().mkpath(tmp);
        ::chmod(QFile::encodeName(tmp).constData(), 01777);
        return tmp;
    }

    // uid 0: this process's own user and environment.
    void start(uid_t uid, const QStringList &args, const QString &program = QStringLiteral("km_mailbox_peer"))
    {
        // Returns without waiting for the program to come up; callers wait through line() or
        // waitForFinished().
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString peer = KmTest::binaryPath(program);
        if (uid == 0) {
            process.setProcessEnvironment(env);
            process.start(peer, args);
        } else {
            const QString home = userFolder(uid);
            env.insert(QStringLiteral("HOME"), home);
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
            env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
            // The one folder that is the same for the different users, so a name clash between
            // them in the temporary folder could show up.
            env.insert(QStringLiteral("TMPDIR"), sharedTmp());
            process.setProcessEnvironment(env);
            const QString id = QString::number(uid);
            // setpriv changes the ids and then runs the peer in the same process, so processId()
            // is the peer's own id and a signal sent to it hits the peer. Clearing the groups
            // keeps the peer from retaining root's supplementary ones.
            process.start(QStringLiteral("setpriv"),
                          QStringList{QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id,
                                      QStringLiteral("--clear-groups"), peer}
                              + args);
        }
    }

    // Waits only if no whole line is buffered yet. On a timeout the result is empty, so the
    // caller's comparison fails instead of hanging. Output stays readable after the process has
    // ended, which is why writers can be waited for first and read afterwards.
    QByteArray line(int ms = 10000)
    {
        if (!process.canReadLine())
            process.waitForReadyRead(ms);
        return process.readLine().trimmed();
    }

    // Closes its input: a holding peer lets go and ends.
    bool finish()
    {
        // End of file on its input is the peer's signal to leave; the result is false if it has
        // not ended within ten seconds.
        process.closeWriteChannel();
        return process.waitForFinished(10000);
    }

    ~Peer()
    {
        // A failed QVERIFY or QCOMPARE returns from the test at once and skips finish(). Killing
        // the peer here keeps its lock or guard from leaking into the next test.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

// The callback fills a local by reference, so this relies on readMessage() calling it before it
// returns, if at all.
Seen readOnce(RnShareMessageMgr &mgr)
{
    Seen seen;
    mgr.readMessage([&](const RnSharedMessage &m) {
        seen.type = m.messageType();
        seen.payload = m.payload();
    });
    return seen;
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and again for each data row, so
// rows do not share a manager.
class TestMailbox : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // A static call, so it reaches state that does not belong to one manager and that building
        // a new one need not clear.
        RnShareMessageMgr::resetSequenceForTests();
        m_mgr = std::make_unique<RnShareMessageMgr>(kKey, 4096);
        QCOMPARE(m_mgr->segmentSize(), 4096);
        // Comes after the manager is made, since the raw view can only attach to an existing
        // segment. The temporary is gone at the end of the statement.
        RawSegment().put(0, 0, 0);
    }
    void cleanup() { m_mgr.reset(); }

    void writesHeaderAndPayload_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("final");
        QTest::newRow("status") << 0 << QByteArray() << false;
        QTest::newRow("data change") << 1 << QByteArray() << false;
        QTest::newRow("web block on") << 2 << QByteArray() << false;
        QTest::newRow("web block off") << 3 << QByteArray() << false;
        QTest::newRow("block all on") << 4 << QByteArray() << false;
        QTest::newRow("block all off") << 5 << QByteArray() << false;
        QTest::newRow("block page") << 6 << QByteArray("https://example.org/blocked?x=\xc3\xa9") << false;
        QTest::newRow("final") << 0 << QByteArray() << true;
        // 4080 is the most that fits: 4096 bytes less the 16 of the header.
        QTest::newRow("largest payload") << 6 << QByteArray(4080, 'a') << false;
    }
    void writesHeaderAndPayload()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, payload);
        QFETCH(bool, final);
        RawSegment raw;
        // Leftovers of a longer message must not survive.
        raw.put(7, 6, 100, QByteArray(100, 'z'));
        QVERIFY(m_mgr->writeMessage(RnSharedMessage(type, payload), final));
        const QByteArray b = raw.bytes();
        // The forged message had sequence 7, so the next one is 8; a final message carries 0
        // instead of counting on.
        QCOMPARE(u32(b, 0), final ? 0u : 8u);
        QCOMPARE(int(b[4]), 0);
        QCOMPARE(int(b[5]), final ? 0 : 1);
        // The OR of the two bytes is 0 only if both are 0.
        QCOMPARE(int(b[6]) | int(b[7]), 0);
        QCOMPARE(i32(b, 8), type);
        QCOMPARE(i32(b, 12), int(payload.size()));
        QCOMPARE(b.mid(16, payload.size()), payload);
        // The rest of the segment must be zero, not just the bytes the old message used. With the
        // largest payload both sides are empty.
        QCOMPARE(b.mid(16 + payload.size()), QByteArray(4080 - payload.size(), '\0'));
    }

    void sequenceContinuesFromSegment_data()
    {
        QTest::addColumn<quint32>("stored");
        QTest::addColumn<quint32>("first");
        QTest::newRow("fresh segment") << 0u << 1u;
        QTest::newRow("earlier run") << 41u << 42u;
        // One past 0xffffffff would be 0, the number that marks a final message, so the count has
        // to step over it to 1.
        QTest::newRow("wraps past zero") << 0xffffffffu << 1u;
    }
    void sequenceContinuesFromSegment()
    {
        QFETCH(quint32, stored);
        QFETCH(quint32, first);
        RawSegment raw;
        // Put in after init() has built the manager, so the first write must take its start from
        // the segment as it is then: 41 stored gives 42, and the second write gives 43.
        raw.put(stored, 1, 0);
        QVERIFY(m_mgr->writeMessage(RnSharedMessage(RnMessageDataChange), false));
        QCOMPARE(u32(raw.bytes(), 0), first);
        QVERIFY(m_mgr->writeMessage(RnSharedMessage(RnMessageDataChange), false));
        QCOMPARE(u32(raw.bytes(), 0), first + 1);
    }

    void refusesOversizedPayload()
    {
        RawSegment raw;
        QVERIFY(m_mgr->writeMessage(RnSharedMessage(RnMessageDataChange), false));
        const QByteArray before = raw.bytes();
        // 4081 is one byte too many. Comparing the whole segment afterwards also proves that the
        // refused write did not use up a sequence number.
        QVERIFY(!m_mgr->writeMessage(RnSharedMessage(RnMessageRedirUrlChange, QByteArray(4081, 'x')), false));
        QCOMPARE(raw.bytes(), before);
    }

    void readerSeesOnlyTheLastOfTwoWrites()
    {
        // The mailbox holds one message and is no queue, so this one is lost once the next is
        // written.
        QVERIFY(m_mgr->writeMessage(RnSharedMessage(RnMessageOpenBlockAll), false));
        QVERIFY(m_mgr->writeMessage(RnSharedMessage(RnMessageRedirUrlChange, "a.example"), false));
        Seen seen = readOnce(*m_mgr);
        QCOMPARE(seen.type, 6);
        QCOMPARE(seen.payload, QByteArray("a.example"));
        // Same sequence again: nothing new.
        seen = readOnce(*m_mgr);
        // With nothing new the callback still runs, but gets an empty status message; otherwise
        // the type would be -1.
        QCOMPARE(seen.type, 0);
        QVERIFY(seen.payload.isEmpty());
    }

    void readerRejectsLengthOutsideSegment_data()
    {
        QTest::addColumn<qint32>("length");
        QTest::newRow("negative") << -1;
        // One more than the 4080 bytes behind the header. The huge row covers a length that would
        // overflow a signed 32-bit sum if the 16 header bytes were added to it.
        QTest::newRow("beyond segment") << 4081;
        QTest::newRow("huge") << 0x7fffffff;
    }
    void readerRejectsLengthOutsideSegment()
    {
        QFETCH(qint32, length);
        // Sequence 5 is new to this reader and type 6 is not 0, so a result of type 0 can only
        // come from the length being rejected.
        RawSegment().put(5, 6, length, "abc");
        Seen seen = readOnce(*m_mgr);
        QCOMPARE(seen.type, 0);
        QVERIFY(seen.payload.isEmpty());
    }

    void finalMessageIsNewForReaderAndReportsStopped()
    {
        // Both messages read as type 0, so only the running listener tells them apart. The final
        // one has sequence 0, lower than the 1 before it, and must still count as new. The third
        // read finds nothing new and must not add a further entry: three reads, two reports.
        QList<bool> running;
        m_mgr->setRunningListener([&](bool r) { running << r; });
        QVERIFY(m_mgr->writeMessage(RnSharedMessage(RnMessageStatus), false));
        QCOMPARE(readOnce(*m_mgr).type, 0);
        QVERIFY(m_mgr->writeMessage(RnSharedMessage(RnMessageStatus), true));
        QCOMPARE(readOnce(*m_mgr).type, 0);
        readOnce(*m_mgr);
        QCOMPARE(running, (QList<bool>{true, false}));
    }

    void listenerNeverGetsStatusMessages()
    {
        // Guards both lists, as the handler can run while the test body looks at them.
        QMutex mutex;
        QList<int> types;
        QList<QByteArray> payloads;
        m_mgr->startReadListen([&](const RnSharedMessage &m) {
            QMutexLocker locker(&mutex);
            types << m.messageType();
            payloads << m.payload();
        });
        QVERIFY(m_mgr->writeMessage(RnSharedMessage(RnMessageStatus), false));
        // Let the status message be seen before it is replaced.
        QTest::qWait(2500);
        QVERIFY(m_mgr->writeMessage(RnSharedMessage(RnMessageEnableWebBlock), false));
        // The lock is taken afresh for each poll and released in between, so the handler can get
        // in to add its entry.
        QTRY_VERIFY_WITH_TIMEOUT([&] { QMutexLocker l(&mutex); return !types.isEmpty(); }(), 10000);
        QMutexLocker locker(&mutex);
        // A single entry of type 2 shows that the status message was seen and dropped, not passed
        // on.
        QCOMPARE(types, QList<int>{2});
        QCOMPARE(payloads, QList<QByteArray>{QByteArray()});
    }

    void messageCrossesProcesses()
    {
        QProcess reader;
        reader.start(KmTest::binaryPath(QStringLiteral("km_mailbox_peer")),
                     {QStringLiteral("read"), QStringLiteral("20000")});
        QVERIFY(reader.waitForStarted());
        QVERIFY(reader.waitForReadyRead(10000));
        // Nothing is written before the reader has reported, so the message arrives while it is
        // already watching.
        QCOMPARE(reader.readLine().trimmed(), QByteArray("ready"));
        // The accented letter takes two bytes in UTF-8, so a length counted in characters would
        // cut the address short.
        const QByteArray url = QUrl(QStringLiteral("https://blocked.example/páge")).toString().toUtf8();
        QVERIFY(m_mgr->writeMessage(RnSharedMessage(RnMessageRedirUrlChange, url), false));
        QVERIFY(reader.waitForFinished(30000));
        QCOMPARE(reader.exitCode(), 0);
        QCOMPARE(reader.readAll().trimmed(), "6 " + url);

        QProcess writer;
        writer.start(KmTest::binaryPath(QStringLiteral("km_mailbox_peer")),
                     {QStringLiteral("write"), QStringLiteral("4")});
        QVERIFY(writer.waitForFinished(10000));
        QCOMPARE(writer.readAll().trimmed(), QByteArray("written"));
        // The other direction: the peer wrote the message and this process's manager picks it up.
        QCOMPARE(readOnce(*m_mgr).type, 4);
    }

    void twoUsersKeepTheirOwnMailboxAndGuard()
    {
        m_mgr.reset();
        const uid_t users[] = {1001, 1002};
        Peer readers[2];
        // Both readers are up before either message is written, and each address names its user,
        // so a message that strayed into the other mailbox would show as the wrong line.
        for (int i = 0; i < 2; ++i) {
            readers[i].start(users[i], {QStringLiteral("read"), QStringLiteral("20000")});
            QCOMPARE(readers[i].line(), QByteArray("ready"));
        }
        for (int i = 0; i < 2; ++i) {
            Peer writer;
            writer.start(users[i], {QStringLiteral("write"), QStringLiteral("6"),
                                    QStringLiteral("https://user%1.example/").arg(users[i])});
            QVERIFY(writer.process.waitForFinished(10000));
            QCOMPARE(writer.line(), QByteArray("written"));
        }
        for (int i = 0; i < 2; ++i) {
            QVERIFY(readers[i].process.waitForFinished(30000));
            QCOMPARE(readers[i].line(), QStringLiteral("6 https://user%1.example/").arg(users[i]).toUtf8());
        }

        // Each user has one guard of his own.
        Peer first, other, second;
        // The guard lasts as long as the peer does, so the first two stay open while the third
        // asks. Two users can hold it at once, but a second process of the same user is told
        // "elsewhere".
        first.start(users[0], {QStringLiteral("guard")});
        QCOMPARE(first.line(), QByteArray("taken"));
        other.start(users[1], {QStringLiteral("guard")});
        QCOMPARE(other.line(), QByteArray("taken"));
        second.start(users[0], {QStringLiteral("guard")});
        QCOMPARE(second.line(), QByteArray("elsewhere"));
        QVERIFY(first.finish());
        QVERIFY(other.finish());
    }

    // Another user who makes every object the mailbox and the guard could
    // be known by (System V objects under the keys of this user's files,
    // files of those names in the shared folders) changes nothing.
    void anotherUsersObjectsChangeNothing()
    {
        // With no holder left the segment is gone, so attach() below has to fail; the probe still
        // knows the path it would use.
        m_mgr.reset();
        QStringList keys;
        for (const QString &key : {kKey, QStringLiteral("Varnel Corvanta")}) {
            KmPlatform::KmSharedSegment probe(key);
            QVERIFY(!probe.attach());
            const QByteArray file = QFile::encodeName(probe.keyFilePath());
            QVERIFY(!file.isEmpty());
            // ftok() builds its key from an existing file's inode and device, so the file is made
            // here and left in place; a new file could yield other keys.
            const int fd = ::open(file.constData(), O_RDONLY | O_CREAT, 0600);
            QVERIFY(fd >= 0);
            ::close(fd);
            // Two names with two ids each give the squatter four keys.
            for (int id : {'S', 'L'})
                keys << QString::number(::ftok(file.constData(), id));
        }
        Peer squatter;
        squatter.start(1003, QStringList{Peer::sharedTmp()} + keys, QStringLiteral("km_squatter"));
        // The squatter must have its objects in place before the mailbox is made, and it keeps
        // them until finish() after the last check.
        QCOMPARE(squatter.line(), QByteArray("squatting"));

        RnShareMessageMgr own(kKey, 4096);
        QCOMPARE(own.segmentSize(), 4096);
        QVERIFY(own.writeMessage(RnSharedMessage(RnMessageRedirUrlChange, "https://own.example/"), false));
        const Seen seen = readOnce(own);
        QCOMPARE(seen.type, 6);
        QCOMPARE(seen.payload, QByteArray("https://own.example/"));
        KmPlatform::KmSharedSegment guard(QStringLiteral("Varnel Corvanta"));
        QCOMPARE(guard.takeGuard(), KmPlatform::KmSharedSegment::Guard::Taken);
        QVERIFY(squatter.finish());
    }

    // A file in the runtime folder that is not the user's own regular file
    // is refused, and nothing is written through it.
    void foreignFileIsRefused_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("another user's file") << false;
        QTest::newRow("a link") << true;
    }
    void foreignFileIsRefused()
    {
        QFETCH(bool, link);
        m_mgr.reset();
        KmPlatform::KmSharedSegment probe(kKey);
        // Creating and letting go again yields the real path and leaves it free, so that the
        // foreign file can be planted there.
        QVERIFY(probe.create(4096));
        const QString path = probe.keyFilePath();
        probe.detach();
        QVERIFY(!QFileInfo::exists(path));
        const QString target = QDir(KmTest::rootDir()).filePath(QStringLiteral("foreign-target"));
        {
            // Full size and zeroed, so a wrong size cannot be the reason for the refusal. In the
            // link row the target belongs to this user, which leaves the link itself as the
            // reason.
            QFile f(link ? target : path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, '\0'));
        }
        if (link)
            QVERIFY(QFile::link(target, path));
        else
            QCOMPARE(::chown(QFile::encodeName(path).constData(), 1003, 1003), 0);

        QStringList log;
        // The sink holds a reference to the local list, so it is taken off again right after the
        // constructor whose messages are wanted.
        IKmLogConfig::SetSink([&log](const std::string &l) { log << QString::fromStdString(l); });
        RnShareMessageMgr victim(kKey, 4096);
        IKmLogConfig::SetSink({});
        // A manager that could not get its segment reports size 0, and its writes return false.
        QCOMPARE(victim.segmentSize(), 0);
        QVERIFY(!victim.writeMessage(RnSharedMessage(RnMessageDataChange), false));
        // The text is required only in the row with another user's file; the link row passes here
        // whatever was logged.
        QVERIFY2(link || log.join(QLatin1Char('\n')).contains(QLatin1String("is not the user's own file (user 1003")),
                 qPrintable(log.join(QLatin1Char('\n'))));
        // A write that followed the link would have changed the zeros in the target.
        if (link) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray(4096, '\0'));
        }
        // Removes the link and not what it points to, so the target needs its own removal; in the
        // other row no target exists and that call does nothing.
        QFile::remove(path);
        QFile::remove(target);

        // Once it is gone the user's own mailbox works again.
        RnShareMessageMgr own(kKey, 4096);
        QCOMPARE(own.segmentSize(), 4096);
        QVERIFY(own.writeMessage(RnSharedMessage(RnMessageDataChange), false));
        QCOMPARE(readOnce(own).type, 1);
    }

    void stuckLockHolderHangsNobody()
    {
        Peer holder;
        // Id 0 means the same user and environment as this process, so the peer locks the very
        // mailbox m_mgr uses and keeps it until its input closes.
        holder.start(0, {QStringLiteral("hold")});
        QCOMPARE(holder.line(), QByteArray("held"));
        QVERIFY(!m_mgr->writeMessage(RnSharedMessage(RnMessageDataChange), false));
        // Both calls must give up on the lock instead of waiting for ever: the write returns
        // false, and the read returns without calling back at all.
        bool called = false;
        m_mgr->readMessage([&](const RnSharedMessage &) { called = true; });
        QVERIFY(!called);
        QVERIFY(holder.finish());
        QVERIFY(m_mgr->writeMessage(RnSharedMessage(RnMessageDataChange), false));
        QCOMPARE(readOnce(*m_mgr).type, 1);
    }

    void killedRunLeavesNothingThatBlocks()
    {
        m_mgr.reset();
        // No other test here uses this id, so what is found later can only stem from the two
        // killed peers. SIGKILL cannot be caught, so they get no chance to tidy up.
        const uid_t user = 1004;
        // Killed while it holds the mailbox's lock and the guard.
        Peer holder, guard;
        holder.start(user, {QStringLiteral("hold")});
        QCOMPARE(holder.line(), QByteArray("held"));
        guard.start(user, {QStringLiteral("guard")});
        QCOMPARE(guard.line(), QByteArray("taken"));
        ::kill(pid_t(holder.process.processId()), SIGKILL);
        ::kill(pid_t(guard.process.processId()), SIGKILL);
        // kill() only sends the signal; without these waits the next peers could start while the
        // old ones still hold the lock or the guard.
        QVERIFY(holder.process.waitForFinished(10000));
        QVERIFY(guard.process.waitForFinished(10000));

        Peer reader;
        reader.start(user, {QStringLiteral("read"), QStringLiteral("20000")});
        QCOMPARE(reader.line(), QByteArray("ready"));
        Peer writer;
        writer.start(user, {QStringLiteral("write"), QStringLiteral("3")});
        QVERIFY(writer.process.waitForFinished(10000));
        QCOMPARE(writer.line(), QByteArray("written"));
        QVERIFY(reader.process.waitForFinished(30000));
        QCOMPARE(reader.line(), QByteArray("3"));

        Peer again;
        again.start(user, {QStringLiteral("guard")});
        // "elsewhere" here would mean that the dead process still counted as the holder.
        QCOMPARE(again.line(), QByteArray("taken"));
        QVERIFY(again.finish());
    }

    void segmentIsAFileOfTheUsersOwn()
    {
        KmPlatform::KmSharedSegment segment(kKey);
        QVERIFY(segment.attach());
        QCOMPARE(QFileInfo(segment.keyFilePath()).absolutePath(),
                 QFileInfo(qEnvironmentVariable("XDG_RUNTIME_DIR")).absoluteFilePath());
        // The file name is the key, a dot and the effective user id, for example RnChromeHostApp.0
        // for root.
        QVERIFY(segment.keyFilePath().endsWith(QStringLiteral("RnChromeHostApp.%1").arg(::geteuid())));
        struct stat st = {};
        // lstat() does not follow links, so a link at this path would fail the regular-file check.
        QCOMPARE(::lstat(QFile::encodeName(segment.keyFilePath()).constData(), &st), 0);
        QVERIFY(S_ISREG(st.st_mode));
        QCOMPARE(int(st.st_mode & 0777), 0600);
        QCOMPARE(st.st_uid, ::geteuid());
        QCOMPARE(qint64(st.st_size), qint64(4096));
        // The last one out removes it.
        segment.detach();
        m_mgr.reset();
        QVERIFY(!QFileInfo::exists(segment.keyFilePath()));
    }

private:
    // Empty in tests that reset it early, which must then not use it; cleanup() may still reset
    // it, as that does nothing on an empty pointer.
    std::unique_ptr<RnShareMessageMgr> m_mgr;
};

// The Q_OBJECT class lives in a .cpp file, so moc's output has to be included after it.
KM_TEST_MAIN_CORE(TestMailbox)
#include "tst_mailbox.moc"
