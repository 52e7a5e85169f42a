/*
 * Switches start at login on and off through RnAutoRunSet and checks both marks it leaves: a value
 * under the Run registry key and a desktop entry in the autostart directory. The helpers reach the
 * registry value directly, so the expectations are measured against the store and not only against
 * the class's own answer. The Run key is emptied before each test, because the value found there
 * decides what isAutoRun answers.
 */
#include "KmTestEnv.h"

#include "KmRegistrySettings.h"
#include "RnAutoRunSet.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

const QString kRun = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");

QString autostartEntry()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("autostart/") + RnAutoRunSet::valueName() + QStringLiteral(".desktop"));
}

void writeRun(const QString &data)
{
    auto run = KmPlatform::openRegistry(kRun);
    run->setValue(RnAutoRunSet::valueName(), data);
    run->sync();
}

// Reads through the short, lower-case spelling of the key that kRun writes in full, so the checks
// also rely on both spellings reaching the same key.
QVariant readRun()
{
    return KmPlatform::openRegistry(QStringLiteral("hkcu\\software\\microsoft\\windows\\currentversion\\run"))
        ->value(RnAutoRunSet::valueName());
}

} // namespace

class TestAutoRun : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        auto run = KmPlatform::openRegistry(kRun);
        run->clear();
        run->sync();
    }

    void onAndOff()
    {
        RnAutoRunSet autoRun;
        QVERIFY(!autoRun.isAutoRun());
        QVERIFY(autoRun.isWritable());
        autoRun.setAutoRun(false); // nothing to remove
        QVERIFY(!readRun().isValid());

        autoRun.setAutoRun(true);
        QVERIFY(autoRun.isAutoRun());
        const QString path = QCoreApplication::applicationFilePath();
        QCOMPARE(readRun().toString(), QLatin1Char('"') + path + QLatin1Char('"'));
        QFile entry(autostartEntry());
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QVERIFY(entry.readAll().contains("Exec=" + path.toUtf8()));
        entry.close();

        autoRun.setAutoRun(false);
        QVERIFY(!autoRun.isAutoRun());
        QVERIFY(!readRun().isValid());
        QVERIFY(!entry.exists());
    }

    // Only the bare path of the running program counts as on, with or without quotes. For a
    // program at /opt/x, both "/opt/x" in quotes and plain /opt/x are on, while /OPT/X and
    // "/opt/x" -x are off.
    void storedForms_data()
    {
        const QString path = QCoreApplication::applicationFilePath();
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("on");
        QTest::newRow("quoted") << QLatin1Char('"') + path + QLatin1Char('"') << true;
        QTest::newRow("unquoted, older form") << path << true;
        QTest::newRow("other case") << path.toUpper() << false;
        QTest::newRow("moved program") << QStringLiteral("\"/opt/old/") + RnAutoRunSet::valueName() + '"' << false;
        QTest::newRow("with argument") << QLatin1Char('"') + path + QStringLiteral("\" -x") << false;
    }
    void storedForms()
    {
        QFETCH(QString, data);
        QFETCH(bool, on);
        writeRun(data);
        RnAutoRunSet autoRun;
        QCOMPARE(autoRun.isAutoRun(), on);
        if (!on) {
            // Switching on again rewrites the value with the current path.
            autoRun.setAutoRun(true);
            QVERIFY(autoRun.isAutoRun());
        }
    }
};

KM_TEST_MAIN_CORE(TestAutoRun)
#include "tst_autorun.moc"
