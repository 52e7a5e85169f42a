#include "KmRecoveryCode.h"
#include "KmTestEnv.h"

#include "RnResetCodeMgr.h"
#include "RnUserDataMgr.h"

#include "IKmLogConfig.h"

#include <QProcess>

// The used recovery codes in the registry and the check of a code.
class TestResetCodes : public QObject
{
    Q_OBJECT

    const QByteArray key = QByteArrayLiteral("support-key-of-the-tests");

private slots:
    void init()
    {
        RnUserDataMgr::instance().clearAll();
    }

    void verify_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("valid");
        const QString good = KmTest::recoveryCode(key);
        QTest::newRow("valid") << good << true;
        QTest::newRow("other random part") << KmTest::recoveryCode(key, "FFFFFFFFFFFF") << true;
        QTest::newRow("other key") << KmTest::recoveryCode("another key") << false;
        QTest::newRow("lower case") << good.toLower() << false;
        QTest::newRow("one check digit changed")
            << QString(good).replace(good.size() - 1, 1, good.endsWith(QLatin1Char('0')) ? QStringLiteral("1") : QStringLiteral("0"))
            << false;
        QTest::newRow("one random digit changed") << QStringLiteral("1") + good.mid(1) << false;
        QTest::newRow("28 characters") << good.left(28) << false;
        QTest::newRow("30 characters") << good + QLatin1Char('0') << false;
        QTest::newRow("leading blank") << QLatin1Char(' ') + good.left(28) << false;
        QTest::newRow("hyphens moved") << QString(good).remove(QLatin1Char('-')) + QStringLiteral("----") << false;
        QTest::newRow("underscores as separators") << QString(good).replace(QLatin1Char('-'), QLatin1Char('_')) << false;
        QTest::newRow("blanks as separators") << QString(good).replace(QLatin1Char('-'), QLatin1Char(' ')) << false;
        QTest::newRow("empty") << QString() << false;
    }

    void verify()
    {
        QFETCH(QString, code);
        QFETCH(bool, valid);
        RnResetCodeMgr mgr;
        mgr.setRecoveryKey(key);
        QCOMPARE(mgr.verifyCode(code), valid);
    }

    void noKeyRefusesEveryCodeAndSaysSoOnce()
    {
        QStringList lines;
        IKmLogConfig::SetSink([&lines](const std::string &line) { lines << QString::fromStdString(line); });
        RnResetCodeMgr mgr;
        mgr.setRecoveryKey({});
        QVERIFY(!mgr.verifyCode(KmTest::recoveryCode(key)));
        QVERIFY(!mgr.verifyCode(KmTest::recoveryCode(QByteArray())));
        QVERIFY(!RnResetCodeMgr::verifyCodeWithKey(KmTest::recoveryCode(QByteArray()), QByteArray()));
        IKmLogConfig::SetSink({});
        QCOMPARE(lines.filter(QStringLiteral("not set up")).size(), 1);
        for (const QString &line : lines)
            QVERIFY(!line.contains(QString::fromLatin1(key)));
    }

    void usedCodesInOrderAndAfterRestart()
    {
        const QString first = KmTest::recoveryCode(key, "111111111111");
        const QString second = KmTest::recoveryCode(key, "222222222222");
        {
            RnResetCodeMgr mgr;
            QVERIFY(!mgr.containsCode(first));
            mgr.addCode(first);
            QVERIFY(mgr.containsCode(first));
            QVERIFY(!mgr.containsCode(first.toLower()));
            // Typed with other separators, a used code is no code at all.
            const QString otherSeparators = QString(first).replace(QLatin1Char('-'), QLatin1Char('.'));
            mgr.setRecoveryKey(key);
            QVERIFY(!mgr.verifyCode(otherSeparators));
            QVERIFY(!mgr.containsCode(otherSeparators));
            QVERIFY(!mgr.containsCode(second));
            mgr.addCode(second);
        }
        RnUserDataMgr &store = RnUserDataMgr::instance();
        QCOMPARE(store.stringValue(QStringLiteral("codeArray_0")), first);
        QCOMPARE(store.stringValue(QStringLiteral("codeArray_1")), second);
        QVERIFY(!store.containsKey(QStringLiteral("codeArray_2")));

        RnResetCodeMgr restarted;
        QCOMPARE(restarted.codes(), QStringList({first, second}));
        QVERIFY(restarted.containsCode(second));
    }

    void readmeRecipeMakesValidCodes()
    {
        // The README's one line for support, run as written there.
        QFile readme(QStringLiteral(KM_SOURCE_DIR "/README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        QString recipe;
        for (const QString &line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("    KEY=")))
                recipe = line.trimmed();
        QVERIFY(!recipe.isEmpty());
        QProcess shell;
        shell.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), recipe.replace(QStringLiteral("KEY='<key>'"),
                                                          QStringLiteral("KEY='") + QString::fromLatin1(key) + QLatin1Char('\''))});
        QVERIFY(shell.waitForFinished(30000));
        QCOMPARE(shell.exitCode(), 0);
        const QString code = QString::fromLatin1(shell.readAllStandardOutput()).trimmed();
        QCOMPARE(code.size(), RnResetCodeMgr::codeLength);
        QVERIFY(RnResetCodeMgr::verifyCodeWithKey(code, key));
    }
};

KM_TEST_MAIN_CORE(TestResetCodes)
#include "tst_resetcodes.moc"
