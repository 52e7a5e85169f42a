#include "HostPipe.h"
#include "KmDialogScript.h"
#include "KmTestEnv.h"

#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "RnAllInfoWriter.h"
#include "RnAppMgr.h"
#include "RnBrowserMsgMgr.h"
#include "RnChangeNotifier.h"
#include "RnExceptionsWndCtr.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnQuickAddURLCtr.h"
#include "RnSharedMessage.h"
#include "RnWebBlockCtr.h"
#include "RnWebListCtr.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>

#include <memory>

namespace {

KmPlan *planZero(RnPreferences &preferences)
{
    return preferences.planManager()->planAtIndex(0);
}

// The entries the tests add: all of one size in the answer.
QString newEntry(int i)
{
    return QStringLiteral("new%1.example.org").arg(i, 2, 10, QLatin1Char('0'));
}

qsizetype entrySize(const QString &address)
{
    return allInfoEntrySize(KmMonitorItem(QUrl(address), nullptr));
}

qsizetype roomLeft(RnPreferences &preferences)
{
    return RnBrowserMessageLimit - allInfoAnswerBytes(&preferences, true).size();
}

// Fills the blocked list until the host's full answer has room for exactly
// count more entries like newEntry(i).
void fillLeavingRoomFor(RnPreferences &preferences, int count)
{
    KmMonitorItemsMgr *list = planZero(preferences)->webItemsMgrCfg().blackItemsMgr();
    const qsizetype entry = entrySize(newEntry(0));
    const auto fill = [&](const char *pattern, bool ownSchedule) {
        const QString first = QString::fromLatin1(pattern).arg(0, 7, 10, QLatin1Char('0'));
        KmMonitorItem probe{QUrl(first), nullptr};
        if (ownSchedule)
            probe.schedule().addItem(KmScheduleItem::createWorkDayWorkTimeItem());
        const qsizetype size = allInfoEntrySize(probe);
        const qsizetype n = (roomLeft(preferences) - count * entry) / size;
        for (qsizetype i = 0; i < n; ++i) {
            auto *item = new KmMonitorItem(QUrl(QString::fromLatin1(pattern).arg(i, 7, 10, QLatin1Char('0'))), nullptr);
            if (ownSchedule) {
                item->setUseSelfSchedule(true);
                item->schedule().addItem(KmScheduleItem::createWorkDayWorkTimeItem());
            }
            list->addItem(item);
        }
    };
    fill("site%1.example.com", true); // large ones first,
    fill("f%1.example", false);       // then ones smaller than an added entry
    const qsizetype left = roomLeft(preferences);
    QVERIFY2(left >= count * entry && left < (count + 1) * entry, qPrintable(QString::number(left)));
}

QString writeLines(const QString &name, int count)
{
    const QString path = KmTest::rootDir() + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        for (int i = 0; i < count; ++i)
            file.write(newEntry(i).toUtf8() + '\n');
    return path;
}

} // namespace

// The pages refuse the additions that would take the host's full answer past
// what the browsers take in one message, and say how many fitted.
class TestHostAnswerLimit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RnAppMgr::instance(); // the pages' announcements go into the mailbox
    }

    void additionsStopAtTheLimit_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("room");    // entries that still fit
        QTest::addColumn<int>("offered"); // entries the user adds
        QTest::newRow("Web Block page, typed") << "page add" << 0 << 1;
        QTest::newRow("Web Block page, text file") << "page import" << 3 << 5;
        QTest::newRow("quick add") << "quick add" << 3 << 5;
        QTest::newRow("allowed sites, typed") << "allowed add" << 0 << 1;
        QTest::newRow("blocked sites, text file") << "blocked import" << 2 << 4;
        QTest::newRow("quick add, all fit") << "quick add" << 5 << 5;
    }

    void additionsStopAtTheLimit()
    {
        QFETCH(QString, where);
        QFETCH(int, room);
        QFETCH(int, offered);

        RnPreferences preferences(false);
        fillLeavingRoomFor(preferences, room);
        KmPlan *plan = planZero(preferences);
        KmMonitorItemsMgr *target = where.startsWith("allowed")   ? &plan->neverBlockItemsMgr()
                                    : where.startsWith("blocked") ? &plan->foreveBlockItemsMgr()
                                                                  : plan->webItemsMgrCfg().blackItemsMgr();
        const int before = target->countOfItems();
        KmDialogScript boxes;
        const QString lines = writeLines(QStringLiteral("add.txt"), offered);

        if (where.startsWith("page")) {
            RnWebBlockCtr page;
            page.setFilterPacing(0, 2000);
            page.setPreferences(&preferences);
            if (where == "page add") {
                page.findChild<QLineEdit *>("textUrl")->setText(newEntry(0));
                QTest::mouseClick(page.findChild<QPushButton *>("btnAdd"), Qt::LeftButton);
                QCOMPARE(page.findChild<QLineEdit *>("textUrl")->text(), newEntry(0)); // kept for the user
            } else {
                boxes.chooseFile(lines);
                page.importMenu()->actions().first()->trigger();
                QTRY_VERIFY_WITH_TIMEOUT(!page.importRunning(), 20000);
            }
        } else if (where == "quick add") {
            RnChangeNotifier::setPreferences(&preferences);
            RnQuickAddURLCtr *dialog = RnQuickAddURLCtr::instance().get();
            dialog->setPreferences(&preferences);
            dialog->showQuickAdd();
            QStringList text;
            for (int i = 0; i < offered; ++i)
                text << newEntry(i);
            dialog->findChild<QTextEdit *>("textEdit")->setPlainText(text.join('\n'));
            dialog->findChild<QPushButton *>("pushButtonAdd")->click();
            RnChangeNotifier::setPreferences(nullptr);
        } else {
            RnExceptionsWndCtr exceptions;
            exceptions.setPreferences(&preferences);
            RnWebListCtr *editor = where.startsWith("allowed") ? exceptions.allowListCtr() : exceptions.blockListCtr();
            if (where == "allowed add") {
                editor->findChild<QLineEdit *>("textUrl")->setText(newEntry(0));
                QTest::mouseClick(editor->findChild<QPushButton *>("btnAdd"), Qt::LeftButton);
            } else {
                editor->importTextFile(lines);
                QTRY_VERIFY_WITH_TIMEOUT(!editor->importRunning(), 20000);
            }
        }

        QCOMPARE(target->countOfItems() - before, room < offered ? room : offered);
        QVERIFY(allInfoAnswerBytes(&preferences, true).size() <= RnBrowserMessageLimit);
        if (room < offered)
            QCOMPARE(boxes.messages(), QStringList{RnAllInfoRoom::notAddedText(room, offered - room)});
        else
            QCOMPARE(boxes.messages(), QStringList());
        QVERIFY(
            RnAllInfoRoom::notAddedText(room, offered - room)
                .endsWith(QStringLiteral("Entries added: %1\nEntries not added: %2").arg(room).arg(offered - room)));
    }

    // What the page let in reaches the extension: the host's answer is
    // whole and within the limit.
    void theHostSendsWhatTheQuickAddLetIn()
    {
        RnPreferences preferences(false);
        fillLeavingRoomFor(preferences, 2);
        QVERIFY(preferences.savePreferencesToFile(RnProductInfo::configFilePath()));
        QVERIFY(RnBrowserMsgMgr::instance().messageMgr()->writeMessage(RnSharedMessage(RnMessageStatus), false));
        HostPipe host;
        QVERIFY(host.start({QStringLiteral("chrome-extension://abcdefghijklmnopabcdefghijklmnop/")}));
        host.send("\"#@getAllInfo\"");
        QVERIFY(host.waitForFrames(1));
        QVERIFY(host.waitForWait("poll"));

        KmDialogScript boxes;
        RnChangeNotifier::setPreferences(&preferences);
        RnQuickAddURLCtr *dialog = RnQuickAddURLCtr::instance().get();
        dialog->setPreferences(&preferences);
        dialog->showQuickAdd();
        dialog->findChild<QTextEdit *>("textEdit")->setPlainText(newEntry(0) + '\n' + newEntry(1) + '\n' + newEntry(2));
        dialog->findChild<QPushButton *>("pushButtonAdd")->click();
        RnChangeNotifier::setPreferences(nullptr);
        QCOMPARE(boxes.messages().size(), 1);

        QVERIFY(host.pollMailbox());
        QVERIFY(host.waitForFrames(2));
        const QByteArray answer = host.frames().at(1);
        QVERIFY(answer.size() <= RnBrowserMessageLimit);
        QStringList urls;
        for (const QJsonValue &entry : QJsonDocument::fromJson(answer).object().value("wList").toArray())
            urls << entry.toObject().value("url").toString();
        QVERIFY(urls.contains(newEntry(0)) && urls.contains(newEntry(1)) && !urls.contains(newEntry(2)));
        host.closeInput();
        QVERIFY(host.waitForEnd());
    }
};

KM_TEST_MAIN(TestHostAnswerLimit)
#include "tst_hostanswerlimit.moc"
