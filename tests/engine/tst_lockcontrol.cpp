/*
 * Checks the lock option's stored form, the shared control's option handling and signal
 * forwarding, its task list and the install-path test, without starting a task. Probe and Record
 * sit at opposite ends of a text stream: one reads what the option wrote, the other writes what
 * the option will read, so writing and reading are checked apart. The control is shared by the
 * slots, so a slot that changes it cleans up: the lent option is deleted and the task list is
 * cleared.
 */
#include "KmLockSdkControl.h"
#include "KmLockSdkOption.h"
#include "KmMonitorTask.h"
#include "KmPlan.h"
#include "KmRunningAppsMonitor.h"
#include "KmTestEnv.h"

#include <QSignalSpy>

#include <sstream>

namespace {
// Reads any record: its keys in order and their int values.
class Probe : public KmCodeObject
{
public:
    QStringList keys;
    QList<int> values;

protected:
    void decode() override
    {
        // Both lists grow in step, so values[i] belongs to keys[i], and an unexpected key would
        // show up as an extra entry.
        for (const QString &k : allCodeKeys()) {
            keys << k;
            values << decodeIntForKey(k.toUtf8().constData());
        }
    }
};

// Writes the given int keys.
class Record : public KmCodeObject
{
public:
    // A list of pairs rather than a map, so the entries are written in the order the test gives
    // them.
    QList<QPair<QByteArray, int>> entries;

protected:
    void encode() const override
    {
        for (const auto &e : entries)
            encodeIntForKey(e.second, e.first.constData());
    }
};
} // namespace

class TestLockControl : public QObject
{
    Q_OBJECT
private slots:
    void newOptionDefaults()
    {
        KmLockSdkOption o;
        QCOMPARE(o.unactiveHideTime(), 3u);
        QCOMPARE(o.unactiveNeedHide(), false);
        QCOMPARE(o.leavePCHide(), true);
        QCOMPARE(o.leavePCHideTime(), 5u);
        QVERIFY(o.supportBrowserList().isEmpty());
        QCOMPARE(o.enableCmd(), true);
    }

    void encodeWritesFourKeysInOrder()
    {
        KmLockSdkOption o;
        // This and enableCmd are moved off their defaults, yet neither may appear in the output:
        // they are not part of the stored form.
        o.setSupportBroserList({QStringLiteral("chrome")});
        o.setEnableCmd(false);
        std::stringstream s;
        s << o;
        Probe p;
        s >> p;
        QCOMPARE(p.keys, (QStringList{"unactiveHideTime", "unactiveNeedHide", "leavePCHide", "leavePCHideTime"}));
        // Flags are stored as ints, so false reads back as 0 and true as 1.
        QCOMPARE(p.values, (QList<int>{3, 0, 1, 5}));
    }

    void decode_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QList<int>>("held"); // unactiveHideTime, leavePCHideTime before reading
        QTest::addColumn<QList<int>>("expected"); // hideTime, needHide, leaveHide, leaveTime
        QTest::newRow("all") << QStringList{"unactiveHideTime", "unactiveNeedHide", "leavePCHide", "leavePCHideTime"}
                             << QList<int>{7, 1, 0, 9} << QList<int>{3, 5} << QList<int>{7, 1, 0, 9};
        // A stored 0 is raised to 1 for both times; the flags have no key here and keep their
        // defaults, 0 and 1.
        QTest::newRow("zero times read as one") << QStringList{"unactiveHideTime", "leavePCHideTime"}
                                                << QList<int>{0, 0} << QList<int>{3, 5} << QList<int>{1, 0, 1, 1};
        QTest::newRow("no keys keep values") << QStringList{"other"} << QList<int>{4} << QList<int>{8, 6}
                                             << QList<int>{8, 0, 1, 6};
        // The minimum of one also holds when the key is missing: a held 0 comes out as 1, although
        // nothing was read for it.
        QTest::newRow("held zero becomes one") << QStringList{"other"} << QList<int>{4} << QList<int>{0, 0}
                                               << QList<int>{1, 0, 1, 1};
        // A flag is on for any nonzero int: 5 becomes true, which compares as 1.
        QTest::newRow("flags not zero are on") << QStringList{"unactiveNeedHide", "leavePCHide"} << QList<int>{5, 0}
                                               << QList<int>{3, 5} << QList<int>{3, 1, 0, 5};
    }
    void decode()
    {
        QFETCH(QStringList, keys);
        QFETCH(QList<int>, values);
        QFETCH(QList<int>, held);
        QFETCH(QList<int>, expected);
        Record r;
        for (int i = 0; i < keys.size(); ++i)
            r.entries << qMakePair(keys[i].toUtf8(), values[i]);
        std::stringstream s;
        s << r;
        KmLockSdkOption o;
        // Set before reading, so a missing key can be told from a reset: a held 8 must stay 8 and
        // not fall back to the default 3.
        o.setUnactiveHideTime(unsigned(held[0]));
        o.setLeavePCHideTime(unsigned(held[1]));
        s >> o;
        QCOMPARE(int(o.unactiveHideTime()), expected[0]);
        QCOMPARE(int(o.unactiveNeedHide()), expected[1]);
        QCOMPARE(int(o.leavePCHide()), expected[2]);
        QCOMPARE(int(o.leavePCHideTime()), expected[3]);
    }

    void lentOptionAndFallback()
    {
        KmLockSdkControl &c = KmLockSdkControl::shareControl();
        KmLockSdkOption *own = c.option();
        QVERIFY(own);
        // The control does not take ownership of a lent option, so this test deletes it itself.
        auto *lent = new KmLockSdkOption;
        c.setOption(lent);
        QCOMPARE(c.option(), lent);
        // Null ends the loan and brings the control's own option back, so option() still returns
        // an object.
        c.setOption(nullptr);
        QCOMPARE(c.option(), own);
        c.setOption(lent);
        // A lent object that is deleted is never used again.
        delete lent;
        QCOMPARE(c.option(), own);
    }

    void forwardsTheMonitorsSignals()
    {
        KmLockSdkControl &c = KmLockSdkControl::shareControl();
        // The spies listen to the control while the signals are emitted on the monitor, so they
        // count something only if the control passes them on.
        QSignalSpy other(&c, &KmLockSdkControl::meOtherAppRun);
        QSignalSpy run(&c, &KmLockSdkControl::browserRun);
        QSignalSpy exit(&c, &KmLockSdkControl::browserExit);
        KmRunningAppsMonitor &m = KmRunningAppsMonitor::instance();
        emit m.meOtherAppRun();
        emit m.browserRun(QStringLiteral("chrome"), QStringLiteral("/opt/google/chrome/chrome"));
        emit m.browserExit(QStringLiteral("brave"), QStringLiteral("/opt/brave/brave"));
        QCOMPARE(other.count(), 1);
        QCOMPARE(run.count(), 1);
        QCOMPARE(run.at(0), (QList<QVariant>{QStringLiteral("chrome"), QStringLiteral("/opt/google/chrome/chrome")}));
        QCOMPARE(exit.count(), 1);
        QCOMPARE(exit.at(0), (QList<QVariant>{QStringLiteral("brave"), QStringLiteral("/opt/brave/brave")}));
    }

    void newTaskPlanAddsStoppedTasks()
    {
        KmLockSdkControl &c = KmLockSdkControl::shareControl();
        KmPlan plan;
        // The task goes on using the plan it was given, so the tasks are cleared below before plan
        // goes out of scope.
        KmMonitorTask *a = c.newTaskPlan(plan, 0);
        KmMonitorTask *b = c.newTaskPlan(plan, 0);
        QCOMPARE(c.taskMgr().countOfTaskArray(), 2);
        QVERIFY(!a->isStart() && !b->isStart());
        QCOMPARE(c.taskMgr().taskAtIndex(1), b);
        // An index past either end gives null instead of failing.
        QCOMPARE(c.taskMgr().taskAtIndex(2), nullptr);
        QCOMPARE(c.taskMgr().taskAtIndex(-1), nullptr);
        c.taskMgr().removeTask(a);
        // Removing a task closes the gap: b moves from index 1 to 0.
        QCOMPARE(c.taskMgr().taskAtIndex(0), b);
        // Out of range with one task left, and ignored.
        c.taskMgr().removeTaskAtIndex(5);
        c.taskMgr().clearTask();
        QCOMPARE(c.taskMgr().countOfTaskArray(), 0);
    }

    void standInstallPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("installed");
        QTest::newRow("program files") << "/c/Program Files/A/a.exe" << true;
        QTest::newRow("steam") << "/d/SteamLibrary/g.exe" << true;
        QTest::newRow("opt") << "/opt/app/bin/app" << true;
        // The folder name decides, so a games folder that is not among the known names does not
        // count.
        QTest::newRow("riot is not one of four") << "/c/Riot Games/r.exe" << false;
        // The comparison is case-sensitive.
        QTest::newRow("case") << "/c/PROGRAM FILES/A/a.exe" << false;
        // The folder name must be followed by a separator; the bare folder is no match.
        QTest::newRow("no separator") << "/c/Program Files" << false;
    }
    void standInstallPath()
    {
        QFETCH(QString, path);
        QFETCH(bool, installed);
        QCOMPARE(KmLockSdkControl::isStandInstallPath(path), installed);
    }
};

KM_TEST_MAIN_CORE(TestLockControl)
#include "tst_lockcontrol.moc"
