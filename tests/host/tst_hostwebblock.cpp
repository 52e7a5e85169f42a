#include "HostPipe.h"
#include "HostTestData.h"
#include "KmTestEnv.h"

#include "RnAppMgr.h"
#include "RnBrowserMsgMgr.h"
#include "RnDialogSeam.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnSharedMessage.h"
#include "RnWebBlockCtr.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// What the Web Block page changes reaches the real host's answer through the
// settings file and the mailbox.
class TestHostWebBlock : public QObject
{
    Q_OBJECT

    static QStringList urls(const QJsonObject &answer)
    {
        // Keeps the order of the answer, so the comparisons below check order as well as content.
        QStringList out;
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
    void pageChangesReachTheHost()
    {
        RnPreferences preferences(false);
        HostTestData::fill(preferences);
        QVERIFY(preferences.savePreferencesToFile(RnProductInfo::configFilePath()));
        QVERIFY(RnBrowserMsgMgr::instance().messageMgr()->writeMessage(RnSharedMessage(RnMessageStatus), false));

        HostPipe host;
        QVERIFY(host.start({QStringLiteral("chrome-extension://abcdefghijklmnopabcdefghijklmnop/")}));
        host.send("\"#@getAllInfo\"");
        QVERIFY(host.waitForFrames(1));
        QCOMPARE(urls(QJsonDocument::fromJson(host.frames().at(0)).object()),
                 QStringList({"facebook.com", "news.example"}));

        RnWebBlockCtr page;
        page.setFilterPacing(0, 20);
        page.setPreferences(&preferences);
        auto *field = page.findChild<QLineEdit *>("textUrl");
        auto *add = page.findChild<QPushButton *>("btnAdd");
        auto *list = page.findChild<QListWidget *>("listWidget");
        QVERIFY(field && add && list);
        QTRY_COMPARE(list->count(), 2);

        field->setText("https://www.added-by-page.example");
        QVERIFY(add->isEnabled());
        QTest::mouseClick(add, Qt::LeftButton);
        QVERIFY(host.pollMailbox());
        QVERIFY(host.waitForFrames(2));
        QJsonObject answer = QJsonDocument::fromJson(host.frames().at(1)).object();
        QCOMPARE(answer.value("type").toString(), QStringLiteral("AllInfo"));
        QCOMPARE(urls(answer), QStringList({"added-by-page.example", "facebook.com", "news.example"}));

        // Deleting the first row (under 2000 entries: saved and announced).
        QTRY_COMPARE(list->count(), 3);
        list->item(0)->setSelected(true);
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(&page, &del);
        QVERIFY(host.pollMailbox());
        QVERIFY(host.waitForFrames(3));
        answer = QJsonDocument::fromJson(host.frames().at(2)).object();
        QCOMPARE(urls(answer), QStringList({"facebook.com", "news.example"}));

        // A refused address announces nothing.
        field->setText("192.168.1.1:8080");
        RnDialogSeam::setHandler([](const RnDialogSeam::Request &) { return RnDialogSeam::Answer{QMessageBox::Ok, {}}; });
        QTest::mouseClick(add, Qt::LeftButton);
        RnDialogSeam::setHandler({});
        QVERIFY(host.pollMailbox());
        host.closeInput();
        QVERIFY(host.waitForEnd());
        QCOMPARE(host.frames().size(), 3);
    }
};

KM_TEST_MAIN(TestHostWebBlock)
#include "tst_hostwebblock.moc"
