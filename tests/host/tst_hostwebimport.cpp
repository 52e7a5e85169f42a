#include "HostPipe.h"
#include "HostTestData.h"
#include "KmTestEnv.h"

#include "RnAppMgr.h"
#include "RnBrowserMsgMgr.h"
#include "RnPopularUrls.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnSharedMessage.h"
#include "RnWebBlockCtr.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QPushButton>
#include <QSet>

// A category imported on the Web Block page, and its block-all switch, reach
// the real host's answers through the settings file and the mailbox.
class TestHostWebImport : public QObject
{
    Q_OBJECT

    static QSet<QString> urls(const QJsonObject &answer)
    {
        // A set, because the order of an imported list does not matter here and an address present
        // twice should count once.
        QSet<QString> out;
        for (const QJsonValue &entry : answer.value("wList").toArray())
            out << entry.toObject().value("url").toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        // Changes reach the mailbox as in the program.
        RnAppMgr::instance();
    }
    void importedCategoryReachesTheHost()
    {
        RnPreferences preferences(false);
        HostTestData::fill(preferences);
        QVERIFY(preferences.savePreferencesToFile(RnProductInfo::configFilePath()));
        QVERIFY(RnBrowserMsgMgr::instance().messageMgr()->writeMessage(RnSharedMessage(RnMessageStatus), false));

        HostPipe host;
        QVERIFY(host.start({QStringLiteral("chrome-extension://abcdefghijklmnopabcdefghijklmnop/")}));
        host.send("\"#@getAllInfo\"");
        QVERIFY(host.waitForFrames(1));
        QSet<QString> expected = urls(QJsonDocument::fromJson(host.frames().at(0)).object());
        QCOMPARE(expected, (QSet<QString>{"facebook.com", "news.example"}));

        RnWebBlockCtr page;
        page.setFilterPacing(0, 200);
        page.setPreferences(&preferences);
        QStringList names = RnPopularUrls::instance().categoryNames();
        names.removeOne("Porn Sites");
        const int index = int(names.indexOf("Social Sites"));
        QVERIFY(index >= 0);
        for (const QString &url : RnPopularUrls::instance().urlsOfCategory("Social Sites"))
            expected << stripUrlPrefix(url);
        QAction *category = page.importMenu()->actions().value(index + 1);
        QVERIFY(category);
        QCOMPARE(category->data().toInt(), index);
        category->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!page.importRunning(), 20000);
        QVERIFY(host.pollMailbox());
        QVERIFY(host.waitForFrames(2));
        QJsonObject answer = QJsonDocument::fromJson(host.frames().at(1)).object();
        QCOMPARE(answer.value("type").toString(), QStringLiteral("AllInfo"));
        QCOMPARE(urls(answer), expected);

        // Block all: the host answers the switch itself.
        QTest::mouseClick(page.findChild<QPushButton *>("btnBlockAllCheck"), Qt::LeftButton);
        QVERIFY(host.pollMailbox());
        QVERIFY(host.waitForFrames(3));
        answer = QJsonDocument::fromJson(host.frames().at(2)).object();
        QCOMPARE(answer.value("type").toString(), QStringLiteral("BlockAllChange"));
        QCOMPARE(answer.value("blockAll").toBool(), true);
        host.closeInput();
        QVERIFY(host.waitForEnd());
    }
};

KM_TEST_MAIN(TestHostWebImport)
#include "tst_hostwebimport.moc"
