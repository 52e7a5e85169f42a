#include "KmOddFile.h"
#include "KmTestEnv.h"
#include "KmTestRecord.h"

#include "RnErrorLogMgr.h"
#include "RnProductInfo.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <memory>

namespace {

QString logPath() { return RnProductInfo::instance().errorLogFilePath(); }

// Copies kept beside the log.
QStringList aside()
{
    const QFileInfo info(logPath());
    QStringList copies;
    for (const QString &name : info.dir().entryList({info.fileName() + QStringLiteral(".damaged-*")}, QDir::Files))
        copies << info.dir().filePath(name);
    return copies;
}

QStringList names(const RnErrorLogMgr &log)
{
    QStringList out;
    for (int i = 0; i < log.count(); ++i)
        out << log.itemAt(i)->name();
    return out;
}

void writeFile(const QByteArray &bytes)
{
    QFile f(logPath());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

class TestErrorLog : public QObject
{
    Q_OBJECT
private slots:
    void init() { QFile::remove(logPath()); }

    void startsEmptyWithoutFile()
    {
        RnErrorLogMgr log;
        QCOMPARE(log.count(), 0);
        QVERIFY(!log.itemAt(0));
        QVERIFY(!log.itemAt(-1));
        QVERIFY(!QFile::exists(logPath()));
    }

    void keepsNewestFirstAndSavesEachInsert()
    {
        const QDateTime when = QDateTime::fromMSecsSinceEpoch(1700000000123);
        {
            RnErrorLogMgr log;
            for (int i = 0; i < 3; ++i)
                log.insertItem(new RnErrorLogItem(QStringLiteral("A"), when));
            log.insertItem(new RnErrorLogItem(QStringLiteral("B ü"), when.addSecs(60)));
            QCOMPARE(names(log), (QStringList{"B ü", "A", "A", "A"}));
        }
        RnErrorLogMgr reread;
        QCOMPARE(names(reread), (QStringList{"B ü", "A", "A", "A"}));
        QCOMPARE(reread.itemAt(0)->dateTime().toMSecsSinceEpoch(), when.addSecs(60).toMSecsSinceEpoch());
        QCOMPARE(reread.itemAt(3)->dateTime().toMSecsSinceEpoch(), when.toMSecsSinceEpoch());
    }

    void writesStoredLayout()
    {
        RnErrorLogMgr log;
        log.insertItem(new RnErrorLogItem(QStringLiteral("A"), QDateTime::fromMSecsSinceEpoch(5)));
        log.insertItem(new RnErrorLogItem(QStringLiteral("B"), QDateTime::fromMSecsSinceEpoch(7)));
        QFile f(logPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray expected =
            KmTestRecord()
                .object("items_0", KmTestRecord().qstring("QName", "B").i64("dateTime", 7))
                .object("items_1", KmTestRecord().qstring("QName", "A").i64("dateTime", 5))
                .bytes();
        QCOMPARE(f.readAll().toHex(' '), expected.toHex(' '));
    }

    void removeItems_data()
    {
        QTest::addColumn<QList<int>>("indexes");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("first two") << QList<int>{0, 1} << QStringList{"C", "D"};
        QTest::newRow("unsorted") << QList<int>{3, 0} << QStringList{"B", "C"};
        QTest::newRow("repeated index") << QList<int>{1, 1} << QStringList{"A", "C", "D"};
        QTest::newRow("outside the list") << QList<int>{2, 9, -1} << QStringList{"A", "B", "D"};
        QTest::newRow("none") << QList<int>{} << QStringList{"A", "B", "C", "D"};
    }
    void removeItems()
    {
        QFETCH(QList<int>, indexes);
        QFETCH(QStringList, left);
        {
            RnErrorLogMgr log;
            for (const char *n : {"D", "C", "B", "A"})
                log.insertItem(new RnErrorLogItem(QString::fromLatin1(n), QDateTime::currentDateTime()));
            log.removeItems(indexes);
            QCOMPARE(names(log), left);
        }
        QCOMPARE(names(RnErrorLogMgr()), left);
    }

    void removeSingleEntries()
    {
        RnErrorLogMgr log;
        for (const char *n : {"C", "B", "A"})
            log.insertItem(new RnErrorLogItem(QString::fromLatin1(n), QDateTime::currentDateTime()));
        log.removeAt(3);
        log.removeAt(-1);
        log.removeAt(1);
        QCOMPARE(names(log), (QStringList{"A", "C"}));
        RnErrorLogItem stranger(QStringLiteral("X"), QDateTime());
        log.removeItem(&stranger);
        log.removeItem(log.itemAt(1));
        QCOMPARE(names(log), QStringList{"A"});
        QCOMPARE(names(RnErrorLogMgr()), QStringList{"A"});
    }

    void readsOlderNameKeyAndWritesQName()
    {
        writeFile(KmTestRecord()
                      .object("items_0", KmTestRecord().cstring("name", "old.exe").i64("dateTime", 9))
                      .object("items_1", KmTestRecord().qstring("QName", "new").cstring("name", "ignored"))
                      .object("items_2", KmTestRecord().raw("name", "no terminator"))
                      .raw("items_3", "not a record")
                      .object("items_4", KmTestRecord().qstring("QName", "after a bad element"))
                      .bytes());
        RnErrorLogMgr log;
        QCOMPARE(names(log), (QStringList{"old.exe", "new", "no terminator", "after a bad element"}));
        QCOMPARE(log.itemAt(0)->dateTime().toMSecsSinceEpoch(), 9);
        log.removeAt(2);
        QFile f(logPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray stored = f.readAll();
        QVERIFY(stored.contains("QName "));
        QVERIFY(!stored.contains(" name "));
    }

    void damagedFileLeavesListEmpty_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = KmTestRecord().object("items_0", KmTestRecord().qstring("QName", "A")).bytes();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("foreign") << QByteArray("PK\x03\x04 not a record");
        QTest::newRow("truncated") << good.left(good.size() - 5);
    }
    void damagedFileLeavesListEmpty()
    {
        QFETCH(QByteArray, bytes);
        writeFile(bytes);
        RnErrorLogMgr log;
        QCOMPARE(log.count(), 0);
    }

    // The next wrong password replaces a damaged file only after its bytes
    // are kept beside it, as a damaged settings file is.
    void damagedFileIsKeptAsideBeforeTheNextEntry_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = KmTestRecord().object("items_0", KmTestRecord().qstring("QName", "A")).bytes();
        QByteArray random(4096, Qt::Uninitialized);
        for (qsizetype i = 0; i < random.size(); ++i)
            random[i] = char((i * 7919 + 13) % 251);
        QTest::newRow("random bytes") << random;
        QTest::newRow("truncated") << good.left(good.size() - 5);
    }
    void damagedFileIsKeptAsideBeforeTheNextEntry()
    {
        QFETCH(QByteArray, bytes);
        writeFile(bytes);
        for (const QString &old : aside())
            QFile::remove(old);
        RnErrorLogMgr log;
        log.insertItem(new RnErrorLogItem(QStringLiteral("Game"), QDateTime::currentDateTime()));
        const QStringList copies = aside();
        QCOMPARE(copies.size(), 1);
        QFile copy(copies[0]);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), bytes);
        QCOMPARE(int(copy.permissions() & (QFile::ReadGroup | QFile::ReadOther)), 0);
        QCOMPARE(names(RnErrorLogMgr()), QStringList{"Game"});
        // The new file is the user's alone.
        QCOMPARE(int(QFile::permissions(logPath()) & (QFile::ReadGroup | QFile::ReadOther)), 0);
        QFile::remove(copies[0]);
    }

    // A path that is no file is refused at once and moved aside whole.
    void fileThatIsNoFileIsRefusedAtOnce_data() { KmTest::addOddFileRows(); }
    void fileThatIsNoFileIsRefusedAtOnce()
    {
        QFETCH(int, kind);
        QVERIFY(KmTest::makeOddFile(logPath(), KmTest::OddFile(kind)));
        std::unique_ptr<RnErrorLogMgr> log;
        QVERIFY(KmTest::returnsPromptly([&] { log = std::make_unique<RnErrorLogMgr>(); }, logPath()));
        QCOMPARE(log->count(), 0);
        const QStringList moved = QFileInfo(logPath()).dir().entryList(
            {QStringLiteral("erlg.cfg.damaged-*")}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        QCOMPARE(moved.size(), 1);
        const QString movedPath = QFileInfo(logPath()).dir().filePath(moved[0]);
        QCOMPARE(KmTest::oddFileKind(movedPath), kind);
        log->insertItem(new RnErrorLogItem(QStringLiteral("Game"), QDateTime::currentDateTime()));
        QCOMPARE(names(RnErrorLogMgr()), QStringList{"Game"});
        QFile::remove(movedPath);
        QDir(movedPath).removeRecursively();
    }

    void entriesSurviveAKill()
    {
        QProcess peer;
        peer.start(KmTest::binaryPath(QStringLiteral("km_errorlog_peer")), {QStringLiteral("Game"), QStringLiteral("Mail")});
        QVERIFY(peer.waitForStarted());
        QVERIFY(peer.waitForReadyRead(20000));
        QCOMPARE(peer.readLine().trimmed(), QByteArray("inserted"));
        peer.kill();
        QVERIFY(peer.waitForFinished(20000));
        QCOMPARE(names(RnErrorLogMgr()), (QStringList{"Mail", "Game"}));
    }
};

KM_TEST_MAIN(TestErrorLog)
#include "tst_errorlog.moc"
