#include "KmTestEnv.h"

#include "RnShareMessageMgr.h"
#include "RnSharedMessage.h"

#include <QProcess>
#include <QSharedMemory>
#include <QtEndian>

#include <atomic>
#include <cstring>
#include <memory>

namespace {

const QString kKey = QStringLiteral("RnChromeHostApp");

// A plain second view of the segment, to check and forge raw bytes.
struct RawSegment {
    QSharedMemory memory;
    RawSegment()
    {
        memory.setKey(kKey);
        memory.attach();
    }
    QByteArray bytes()
    {
        memory.lock();
        QByteArray b(static_cast<const char *>(memory.constData()), memory.size());
        memory.unlock();
        return b;
    }
    void put(quint32 sequence, qint32 type, qint32 length, const QByteArray &payload = {})
    {
        memory.lock();
        auto *p = static_cast<uchar *>(memory.data());
        std::memset(p, 0, size_t(memory.size()));
        qToLittleEndian(sequence, p);
        p[5] = 1;
        qToLittleEndian(type, p + 8);
        qToLittleEndian(length, p + 12);
        std::memcpy(p + 16, payload.constData(), size_t(payload.size()));
        memory.unlock();
    }
};

quint32 u32(const QByteArray &b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
qint32 i32(const QByteArray &b, int at) { return qFromLittleEndian<qint32>(b.constData() + at); }

struct Seen {
    int type = -1;
    QByteArray payload;
};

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

class TestMailbox : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        RnShareMessageMgr::resetSequenceForTests();
        m_mgr = std::make_unique<RnShareMessageMgr>(kKey, 4096);
        QCOMPARE(m_mgr->segmentSize(), 4096);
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
        QCOMPARE(u32(b, 0), final ? 0u : 8u);
        QCOMPARE(int(b[4]), 0);
        QCOMPARE(int(b[5]), final ? 0 : 1);
        QCOMPARE(int(b[6]) | int(b[7]), 0);
        QCOMPARE(i32(b, 8), type);
        QCOMPARE(i32(b, 12), int(payload.size()));
        QCOMPARE(b.mid(16, payload.size()), payload);
        QCOMPARE(b.mid(16 + payload.size()), QByteArray(4080 - payload.size(), '\0'));
    }

    void sequenceContinuesFromSegment_data()
    {
        QTest::addColumn<quint32>("stored");
        QTest::addColumn<quint32>("first");
        QTest::newRow("fresh segment") << 0u << 1u;
        QTest::newRow("earlier run") << 41u << 42u;
        QTest::newRow("wraps past zero") << 0xffffffffu << 1u;
    }
    void sequenceContinuesFromSegment()
    {
        QFETCH(quint32, stored);
        QFETCH(quint32, first);
        RawSegment raw;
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
        QVERIFY(!m_mgr->writeMessage(RnSharedMessage(RnMessageRedirUrlChange, QByteArray(4081, 'x')), false));
        QCOMPARE(raw.bytes(), before);
    }

    void readerSeesOnlyTheLastOfTwoWrites()
    {
        QVERIFY(m_mgr->writeMessage(RnSharedMessage(RnMessageOpenBlockAll), false));
        QVERIFY(m_mgr->writeMessage(RnSharedMessage(RnMessageRedirUrlChange, "a.example"), false));
        Seen seen = readOnce(*m_mgr);
        QCOMPARE(seen.type, 6);
        QCOMPARE(seen.payload, QByteArray("a.example"));
        // Same sequence again: nothing new.
        seen = readOnce(*m_mgr);
        QCOMPARE(seen.type, 0);
        QVERIFY(seen.payload.isEmpty());
    }

    void readerRejectsLengthOutsideSegment_data()
    {
        QTest::addColumn<qint32>("length");
        QTest::newRow("negative") << -1;
        QTest::newRow("beyond segment") << 4081;
        QTest::newRow("huge") << 0x7fffffff;
    }
    void readerRejectsLengthOutsideSegment()
    {
        QFETCH(qint32, length);
        RawSegment().put(5, 6, length, "abc");
        Seen seen = readOnce(*m_mgr);
        QCOMPARE(seen.type, 0);
        QVERIFY(seen.payload.isEmpty());
    }

    void finalMessageIsNewForReaderAndReportsStopped()
    {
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
        QTRY_VERIFY_WITH_TIMEOUT([&] { QMutexLocker l(&mutex); return !types.isEmpty(); }(), 10000);
        QMutexLocker locker(&mutex);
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
        QCOMPARE(reader.readLine().trimmed(), QByteArray("ready"));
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
        QCOMPARE(readOnce(*m_mgr).type, 4);
    }

private:
    std::unique_ptr<RnShareMessageMgr> m_mgr;
};

KM_TEST_MAIN_CORE(TestMailbox)
#include "tst_mailbox.moc"
