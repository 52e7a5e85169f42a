#include "KmTestEnv.h"

#include "RnLanguageMgr.h"
#include "RnProductInfo.h"
#include "RnUserDataMgr.h"

#include <QDir>
#include <QPointer>
#include <QProcess>

#include <sstream>

class TestUserData : public QObject
{
    Q_OBJECT

    RnUserDataMgr &store = RnUserDataMgr::instance();

private slots:
    void init()
    {
        store.clearAll();
    }

    void typedValues()
    {
        QVERIFY(!store.boolValue(QStringLiteral("cmru")));
        QCOMPARE(store.stringValue(QStringLiteral("cmpt")), QString());
        QCOMPARE(store.intValue(QStringLiteral("n")), 0);
        store.setValue(true, QStringLiteral("cmru"));
        store.setValue(42, QStringLiteral("n"));
        store.setValue("English", QStringLiteral("langK"));
        QVERIFY(store.boolValue(QStringLiteral("cmru")));
        QCOMPARE(store.intValue(QStringLiteral("n")), 42);
        QCOMPARE(store.stringValue(QStringLiteral("langK")), QStringLiteral("English"));
        QVERIFY(store.containsKey(QStringLiteral("cmru")));
        QVERIFY(!store.containsKey(QStringLiteral("CMRU")));
        store.removeKey(QStringLiteral("cmru"));
        QVERIFY(!store.containsKey(QStringLiteral("cmru")));
    }

    void boolWrittenByOtherProcess()
    {
        // Another process (the host) writes a mark; this one reads it back.
        QProcess p;
        p.start(KmTest::binaryPath(QStringLiteral("km_registry_tool")),
                {QStringLiteral("set"), QString::fromLatin1(RnUserDataMgr::registryKeyPath()),
                 QStringLiteral("cmct"), QStringLiteral("bool"), QStringLiteral("true")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(store.boolValue(QStringLiteral("cmct")));
        QVERIFY(RnProductInfo::chromeConnected());
        QVERIFY(RnProductInfo::hasBrowserFlag(0));
    }

    void arrayWithGap()
    {
        store.setValue("a", QStringLiteral("codeArray_0"));
        store.setValue("c", QStringLiteral("codeArray_2"));
        QList<int> visited;
        store.forEachArrayKey(QStringLiteral("codeArray"),
                              [&](int index, const QString &) { visited << index; });
        QCOMPARE(visited, QList<int>{0});

        store.setArray(QStringLiteral("codeArray"), 2, [&](int index, const QString &name) {
            store.setValue(QStringLiteral("n%1").arg(index), name);
        });
        QCOMPARE(store.stringValue(QStringLiteral("codeArray_0")), QStringLiteral("n0"));
        QCOMPARE(store.stringValue(QStringLiteral("codeArray_1")), QStringLiteral("n1"));
        QCOMPARE(store.stringValue(QStringLiteral("codeArray_2")), QStringLiteral("c"));

        store.setArray(QStringLiteral("codeArray"), 0, [&](int, const QString &) { QFAIL("called"); });
        QVERIFY(!store.containsKey(QStringLiteral("codeArray_0")));
        QVERIFY(!store.containsKey(QStringLiteral("codeArray_1")));
        // The new run closed the gap, so the old third value went with it.
        QVERIFY(!store.containsKey(QStringLiteral("codeArray_2")));
    }

    void recordFormLeavesRegistryAlone()
    {
        store.setValue("English", QStringLiteral("langK"));
        std::stringstream stream;
        stream << static_cast<const KmCodeObject &>(store);
        QVERIFY(stream.good());
        stream.seekg(0);
        stream >> static_cast<KmCodeObject &>(store);
        QCOMPARE(store.settings()->childKeys(), QStringList{QStringLiteral("langK")});
        QCOMPARE(store.stringValue(QStringLiteral("langK")), QStringLiteral("English"));
    }

    void hasBrowserFlag_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("value");
        QTest::newRow("chrome") << 0 << QStringLiteral("cmct");
        QTest::newRow("edge") << 1 << QStringLiteral("edct");
        QTest::newRow("opera, not firefox") << 2 << QStringLiteral("opct");
        QTest::newRow("brave") << 3 << QStringLiteral("brct");
        QTest::newRow("firefox") << 4 << QStringLiteral("ffct");
    }
    void hasBrowserFlag()
    {
        QFETCH(int, type);
        QFETCH(QString, value);
        for (int t = -1; t <= 5; ++t)
            QVERIFY(!RnProductInfo::hasBrowserFlag(t));
        // A stored false still counts: only existence is asked.
        store.setValue(false, value);
        for (int t = -1; t <= 5; ++t)
            QCOMPARE(RnProductInfo::hasBrowserFlag(t), t == type);
    }

    void browserValues()
    {
        RnProductInfo::setOperaPath(QStringLiteral("/usr/bin/opera"));
        RnProductInfo::setEdgeRunning(true);
        RnProductInfo::setBraveConnected(true);
        QCOMPARE(store.stringValue(QStringLiteral("oppt")), QStringLiteral("/usr/bin/opera"));
        QVERIFY(store.boolValue(QStringLiteral("edru")));
        QVERIFY(RnProductInfo::braveConnected());
        QVERIFY(!RnProductInfo::chromeRunning());
        QCOMPARE(RnProductInfo::bravePath(), QString());
    }

    void paths()
    {
        const QString local = QDir::home().filePath(QStringLiteral(".local/share"));
        QCOMPARE(RnProductInfo::appDataLocalDir(), RnProductInfo::appDataLocalDir(QStringLiteral("dcev")));
        QCOMPARE(RnProductInfo::appDataLocalDir(), QDir(local).filePath(QStringLiteral("dcev")));
        QVERIFY(QDir(RnProductInfo::appDataLocalDir()).exists());
        QCOMPARE(RnProductInfo::configFilePath(), QDir(local).filePath(QStringLiteral("dcev/ap.cfg")));
        QCOMPARE(RnProductInfo::errorLogFilePath(), QDir(local).filePath(QStringLiteral("dcev/erlg.cfg")));
        QCOMPARE(RnProductInfo::logFilePath(),
                 QDir(local).filePath(QStringLiteral("Varnel Corvanta Log/hr.log")));
        QVERIFY(QDir(RnProductInfo::logDir()).exists());
        QCOMPARE(RnProductInfo::braveExtensionId(), RnProductInfo::chromeExtensionId());
        QVERIFY(!RnProductInfo::chromeExtensionId().isEmpty());
    }

    void productPagePerLanguage()
    {
        RnLanguageMgr *lang = RnLanguageMgr::instance();
        QSet<QString> pages;
        for (const QString &name : RnLanguageMgr::supportedLanguages()) {
            lang->setLanguage(name);
            pages << RnProductInfo::productPageUrl().toString();
        }
        QCOMPARE(pages.size(), 7);
        lang->setLanguage(RnLanguageMgr::italian());
        const QUrl italian = RnProductInfo::productPageUrl();
        QVERIFY(italian.isValid());
        lang->setLanguage(RnLanguageMgr::japanese());
        const QUrl guideJa = RnProductInfo::userGuideUrl();
        lang->setLanguage(RnLanguageMgr::english());
        QVERIFY(RnProductInfo::userGuideUrl() != guideJa);
        QVERIFY(RnProductInfo::productPageUrl() != italian);
    }

    void showMessageBoxDeletesItself()
    {
        QPointer<QMessageBox> box = showMessageBox(QStringLiteral("Note"), QStringLiteral("text"),
                                                   QMessageBox::Information, QMessageBox::Ok);
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QVERIFY(!box->isModal());
        QVERIFY(!box->parent());
        QCOMPARE(box->text(), QStringLiteral("text"));
        box->close();
        QTRY_VERIFY(box.isNull());
    }

    void runningFlagSignalsChangesOnly()
    {
        RnProductInfo &info = RnProductInfo::instance();
        QSignalSpy spy(&info, &RnProductInfo::appRuningChange);
        info.setAppRunning(false);
        QCOMPARE(spy.count(), 0);
        info.setAppRunning(true);
        info.setAppRunning(true);
        QCOMPARE(spy.count(), 1);
        QVERIFY(info.isAppRunning());
        const QString first = info.runLogFilePath(QStringLiteral("edge"));
        QVERIFY(QFileInfo(first).fileName().startsWith(QStringLiteral("edge")));
        QCOMPARE(info.runLogFilePath(QStringLiteral("chrome")), first);
    }
};

KM_TEST_MAIN(TestUserData)
#include "tst_userdata.moc"
