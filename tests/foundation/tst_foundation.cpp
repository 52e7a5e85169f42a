/*
 * Exercises the foundation helpers against real files, a real thread and a shared object. The JSON
 * slots write below the temporary directory and read the result back, comparing values and error
 * reports. The event slot hands signals to a worker one at a time, and the localization slot ties
 * a callback to the lifetime of a QObject. Files get distinct names, so the slots do not depend on
 * each other's output.
 */
#include "IKmFileProvider.h"
#include "IKmJson.h"
#include "IKmLocalizationMgr.h"
#include "IKmThread.h"
#include "KmTestEnv.h"

#include <QDir>
#include <QFile>

#include <atomic>

class TestFoundation : public QObject
{
    Q_OBJECT
private slots:
    void jsonFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("isNull");
        QTest::addColumn<bool>("errorSet");
        // A missing file and a damaged one must look alike to the caller: a null value plus a
        // non-empty error text.
        QTest::newRow("missing") << QByteArray() << false << true << true;
        QTest::newRow("damaged") << QByteArray("{\"a\":") << true << true << true;
        QTest::newRow("object") << QByteArray("{\"a\":true}") << true << false << false;
    }
    void jsonFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        QFETCH(bool, isNull);
        QFETCH(bool, errorSet);
        const QString path = QDir::temp().filePath(QTest::currentDataTag() + QStringLiteral(".json"));
        // The block closes the file, and so flushes it, before the reader opens the same path.
        if (exists) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        std::string error;
        const IKmJsonValue v = IKmJsonReader::ReadJsonFile(path.toStdString(), &error);
        QCOMPARE(v.IsNull(), isNull);
        QCOMPARE(!error.empty(), errorSet);
        if (!isNull)
            QVERIFY(v["a"].GetValueBool());
    }

    void jsonMembersRoundTrip()
    {
        IKmJsonValue root;
        // Looking up an absent member gives a null value, and setting a member on that null turns
        // it into an object. SetMember then stores the finished object in root.
        IKmJsonValue policies = root["policies"];
        QVERIFY(policies.IsNull());
        policies.SetBoolMember("DisablePrivateBrowsing", true);
        root.SetMember("policies", policies);
        root.SetMember("other", IKmJsonValue(QJsonValue(QStringLiteral("kept"))));
        const std::string path = QDir::temp().filePath("out.json").toStdString();
        QVERIFY(IKmJsonWriter::WriteJsonFile(path, root));
        const IKmJsonValue back = IKmJsonReader::ReadJsonFile(path);
        QVERIFY(back["policies"]["DisablePrivateBrowsing"].GetValueBool());
        QCOMPARE(back["other"].qt().toString(), QStringLiteral("kept"));
        // A null value is refused: the writer reports false.
        QVERIFY(!IKmJsonWriter::WriteJsonFile(path, IKmJsonValue::JsonValueNull()));
    }

    void filePaths()
    {
        const std::string base = QDir::tempPath().toStdString();
        const std::string sub = IKmFileProvider::AppendPathComponent(base, "distribution");
        QCOMPARE(QString::fromStdString(sub), QDir::temp().filePath("distribution"));
        QVERIFY(!IKmFileProvider::PathFileExist(sub));
        QVERIFY(IKmFileProvider::CreateDir(sub));
        QVERIFY(IKmFileProvider::PathFileExist(sub));
        QVERIFY(!IKmFileProvider::PathFileExist(""));
    }

    void eventIsAutoReset()
    {
        auto ev = IKmEvent::MallocEvent();
        QVERIFY(!ev->Wait(0));
        ev->Set();
        // The first successful wait uses up the signal, so the second one runs into its 10 ms
        // timeout.
        QVERIFY(ev->Wait(0));
        QVERIFY(!ev->Wait(10));

        std::atomic<int> passes{0};
        auto worker = IKmThread::MallocThread([&] {
            // fetch_add returns the old count: passes one and two see 0 and 1 and go on, the third
            // sees 2 and ends the loop. A lost signal ends it too, after five seconds.
            while (ev->Wait(5000) && passes.fetch_add(1) < 2) {
            }
        });
        worker->Start();
        for (int i = 0; i < 3; ++i) {
            ev->Set();
            // Waiting for each pass before the next Set keeps two signals from being pending at
            // once, so the test does not rely on the event counting them.
            QTRY_COMPARE(passes.load(), i + 1);
        }
        // The worker uses ev and passes by reference, so it must have ended before this function
        // returns.
        worker->Wait();
        QVERIFY(!worker->IsRunning());
    }

    void languageCallbacksFollowTheirContext()
    {
        auto *mgr = IKmLocalizationMgr::SharedLocalizationMgr();
        int calls = 0;
        std::string seen;
        auto *context = new QObject;
        // The callback refers to locals of this function, so it must not outlive them; deleting
        // context is what detaches it. The second SetLanguage proves that, since calls stays at 1
        // while the language still changes.
        mgr->AddLanguageChangeCallback([&](const std::string &l) { ++calls; seen = l; }, context);
        mgr->SetLanguage("Deutsch");
        QCOMPARE(calls, 1);
        QCOMPARE(QString::fromStdString(seen), QStringLiteral("Deutsch"));
        delete context;
        mgr->SetLanguage("English");
        QCOMPARE(calls, 1);
        QCOMPARE(QString::fromStdString(mgr->Language()), QStringLiteral("English"));
    }
};

KM_TEST_MAIN_CORE(TestFoundation)
#include "tst_foundation.moc"
