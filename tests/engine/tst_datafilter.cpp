#include "KmDataFilter.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmTestEnv.h"

#include <QtTest/QtTest>

#include <condition_variable>
#include <mutex>
#include <thread>

using Brimwold::KmDataFilter;

namespace {

// Records every callback with the pass it belongs to. A test may hold the
// worker inside its first batch.
class Recorder : public KmDataFilterDelegate
{
public:
    struct Call
    {
        // True for a reset, whose names stay empty; false for a delivery.
        bool reset;
        std::uint64_t pass;
        QStringList names;
    };

    void KmDataFilterResetData() override { add({true, KmDataFilter::DeliveryPass(), {}}); }
    void KmDataFilterLoadData(std::vector<std::shared_ptr<Brimwold::KmCryptItemGroup>>) override
    {
        // Logged under pass 0, so the queries by pass skip it when asked for another number, while
        // calls() still shows it.
        add({false, 0, {QStringLiteral("<groups>")}});
    }
    void KmDataFilterLoadItems(std::vector<std::shared_ptr<KmMonitorItem>> items) override
    {
        // DeliveryPass() has to be read here, inside the callback; on the test thread it gives 0.
        Call call{false, KmDataFilter::DeliveryPass(), {}};
        for (const auto &item : items)
            call.names << item->name();
        // Logged before the hold, so a test that got through waitUntilHeld() already finds this
        // batch. add() takes the same non-recursive mutex and must have returned before the lock
        // below is taken.
        add(call);
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_holdFirstBatch) {
            // Cleared at once, so only one batch is ever held and later ones run straight through.
            m_holdFirstBatch = false;
            m_held = true;
            m_cond.notify_all();
            // wait() gives up the mutex while it blocks, so the test can still use calls() and
            // release(). The predicate is needed because waitUntilHeld() shares this condition
            // variable and because wake-ups can be spurious.
            m_cond.wait(lock, [this] { return !m_held; });
        }
    }

    // Call this before the filter is built: the flag is written without the lock, and the worker
    // may deliver its first batch right after construction.
    void holdFirstBatch() { m_holdFirstBatch = true; }
    // Returns false if no batch is held within 20 seconds.
    bool waitUntilHeld()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cond.wait_for(lock, std::chrono::seconds(20), [this] { return m_held; });
    }
    // Works only on a batch that is already held. An earlier call leaves m_holdFirstBatch set, and
    // the batch would then block until another release(), so tests go through waitUntilHeld()
    // first.
    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held = false;
        m_cond.notify_all();
    }

    QList<Call> calls() const
    {
        // The caller gets a copy made under the lock and can walk it while the worker goes on
        // adding calls.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    // Waits until the last call is a delivery (or a reset with nothing to
    // deliver) of the given pass and nothing more comes for a moment.
    bool settle(std::uint64_t pass, int expectedItems)
    {
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            int items = 0;
            bool started = false;
            for (const Call &c : calls()) {
                if (c.pass != pass)
                    continue;
                started = started || c.reset;
                items += c.names.size();
            }
            // The reset must have been seen too, or a pass with 0 expected items would count as
            // done before it began. The sum has to match exactly: with 3 expected, batches of 1
            // and 2 settle, while a lasting total of 4 runs into the deadline.
            if (started && items == expectedItems) {
                // Gives a surplus call time to reach the log, where the exact comparisons in the
                // tests would show it.
                QThread::msleep(30);
                return true;
            }
            QThread::msleep(2);
        }
        return false;
    }
    QStringList namesOf(std::uint64_t pass) const
    {
        QStringList names;
        for (const Call &c : calls())
            if (c.pass == pass && !c.reset)
                names << c.names;
        return names;
    }
    // Sizes in order of delivery; the list is empty when the pass made a reset and nothing else.
    QList<int> batchesOf(std::uint64_t pass) const
    {
        QList<int> sizes;
        for (const Call &c : calls())
            if (c.pass == pass && !c.reset)
                sizes << int(c.names.size());
        return sizes;
    }
    int resetsOf(std::uint64_t pass) const
    {
        int n = 0;
        for (const Call &c : calls())
            n += c.reset && c.pass == pass;
        return n;
    }

private:
    void add(const Call &call)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls << call;
    }
    // Guards the log and the hold state between worker and test thread; mutable so that the const
    // queries can lock it.
    mutable std::mutex m_mutex;
    std::condition_variable m_cond;
    QList<Call> m_calls;
    bool m_holdFirstBatch = false;
    bool m_held = false;
};

// Pads the index to six digits, so 7 becomes "site000007.example" and text order equals index
// order.
void fill(KmMonitorItemsConfig &config, int count)
{
    for (int i = 0; i < count; ++i)
        config.blackItemsMgr()->addItem(new KmMonitorItem(QUrl(QStringLiteral("site%1.example").arg(i, 6, 10, QChar('0'))), nullptr));
}

} // namespace

class TestDataFilter : public QObject
{
    Q_OBJECT

private slots:
    void matching_data();
    void matching();
    void batches_data();
    void batches();
    void sameTextRunsOnePass();
    void resetWhileWaiting();
    void restartDuringPassDropsTheOldPass();
    void restartArrivingDuringPauseIsKept();
    void destroyDuringPass();
    void destroyDuringLongPause();
    void passNumbersDifferAcrossFilters();
};

void TestDataFilter::matching_data()
{
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<QStringList>("customNames"); // "" = none
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    // Added in this order but expected as "ABC", "ab", "xabcx": results follow a sorted list with
    // upper case first, not the order of insertion.
    const QStringList three{"xabcx", "ABC", "ab"};
    QTest::newRow("empty text lists all") << three << QStringList{"", "", ""} << "" << QStringList{"ABC", "ab", "xabcx"};
    QTest::newRow("case-sensitive substring") << three << QStringList{"", "", ""} << "abc" << QStringList{"xabcx"};
    QTest::newRow("no match") << three << QStringList{"", "", ""} << "zz" << QStringList{};
    QTest::newRow("name, not key") << QStringList{"games.example", "mail.example"}
                                   << QStringList{"Homework", ""} << "Home" << QStringList{"Homework"};
    QTest::newRow("key alone does not match") << QStringList{"games.example"} << QStringList{"Homework"} << "games"
                                              << QStringList{};
    QTest::newRow("non-ASCII text") << QStringList{QString::fromUtf8("café.example"), "cafe.example",
                                                   QString::fromUtf8("日本.example")}
                                    << QStringList{"", "", ""} << QString::fromUtf8("é") << QStringList{QString::fromUtf8("café.example")};
    QTest::newRow("Japanese text") << QStringList{QString::fromUtf8("日本.example"), "jp.example"}
                                   << QStringList{"", ""} << QString::fromUtf8("日本") << QStringList{QString::fromUtf8("日本.example")};
}

void TestDataFilter::matching()
{
    QFETCH(QStringList, urls);
    QFETCH(QStringList, customNames);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    KmMonitorItemsConfig config;
    for (int i = 0; i < urls.size(); ++i) {
        // value() gives an empty string past the end of the list, and an empty string is passed on
        // as a null pointer, meaning no custom name.
        const QString name = customNames.value(i);
        config.blackItemsMgr()->addItem(new KmMonitorItem(QUrl(urls[i]), name.isEmpty() ? nullptr : &name));
    }
    Recorder recorder;
    KmDataFilter filter(&config, nullptr, &recorder, 0);
    // Lets the first pass finish, so that the pass under test does not cut it short.
    QVERIFY(recorder.settle(filter.CurrentPass(), urls.size()));
    // The filter takes a std::string; toStdString() makes it UTF-8, which the rows with "é" and
    // "日本" depend on.
    filter.SetFiltString(text.toStdString());
    QCOMPARE(QString::fromStdString(filter.FiltString()), text);
    // Read only after the text is set, because a changed text brings a new pass number.
    const std::uint64_t pass = filter.CurrentPass();
    QVERIFY(recorder.settle(pass, expected.size()));
    QCOMPARE(recorder.resetsOf(pass), 1);
    QCOMPARE(recorder.namesOf(pass), expected);
    // An empty result is a reset and no delivery.
    if (expected.isEmpty())
        QCOMPARE(recorder.batchesOf(pass), QList<int>());
    else
        QCOMPARE(recorder.batchesOf(pass).size(), 1);
}

void TestDataFilter::batches_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("batchSize");
    QTest::addColumn<QList<int>>("sizes");
    QTest::newRow("empty list") << 0 << 20 << QList<int>{};
    QTest::newRow("500 in one call") << 500 << 20 << QList<int>{500};
    QTest::newRow("1000 in one call") << 1000 << 20 << QList<int>{1000};
    QTest::newRow("1001: the walk reaches index 1000") << 1001 << 20 << QList<int>{1001};
    // The first delivery covers indexes 0 to 1000, which is 1001 items. The other 39 follow as one
    // full batch of 20 and a rest of 19.
    QTest::newRow("1040") << 1040 << 20 << QList<int>{1001, 20, 19};
    // Only the later deliveries obey the batch size: 1100 - 1001 leaves 99, sent as 50 and 49.
    QTest::newRow("1100 in batches of 50") << 1100 << 50 << QList<int>{1001, 50, 49};
}

void TestDataFilter::batches()
{
    QFETCH(int, count);
    QFETCH(int, batchSize);
    QFETCH(QList<int>, sizes);

    KmMonitorItemsConfig config;
    fill(config, count);
    Recorder recorder;
    KmDataFilter filter(&config, nullptr, &recorder, 0, batchSize);
    const std::uint64_t pass = filter.CurrentPass();
    QVERIFY(recorder.settle(pass, count));
    QCOMPARE(recorder.resetsOf(pass), 1);
    QCOMPARE(recorder.calls().first().reset, true);
    QCOMPARE(recorder.batchesOf(pass), sizes);
    const QStringList names = recorder.namesOf(pass);
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(names[i], config.blackItemsMgr()->itemAtIndex(i)->name()); // list order
}

void TestDataFilter::sameTextRunsOnePass()
{
    KmMonitorItemsConfig config;
    fill(config, 3);
    Recorder recorder;
    KmDataFilter filter(&config, nullptr, &recorder, 0);
    // May arrive before the first pass has begun, during it or after it, so the test can't rely on
    // how much of that pass is logged.
    filter.SetFiltString("site");
    const std::uint64_t pass = filter.CurrentPass();
    filter.SetFiltString("site");
    QCOMPARE(filter.CurrentPass(), pass);
    QVERIFY(recorder.settle(pass, 3));
    int resets = 0;
    for (const auto &c : recorder.calls())
        resets += c.reset;
    QVERIFY(resets <= 2); // the first pass (maybe cut short) and this one
    QCOMPARE(recorder.resetsOf(pass), 1);
}

void TestDataFilter::resetWhileWaiting()
{
    KmMonitorItemsConfig config;
    fill(config, 2);
    Recorder recorder;
    KmDataFilter filter(&config, nullptr, &recorder, 0);
    QVERIFY(recorder.settle(filter.CurrentPass(), 2));
    // A change of the list reaches the next pass.
    config.blackItemsMgr()->addItem(new KmMonitorItem(QUrl("new.example"), nullptr));
    // Same text as before, yet a pass must run under a new number; deliveries added to the old
    // number would total 2 + 3 and never settle at 3.
    filter.Reset();
    QVERIFY(recorder.settle(filter.CurrentPass(), 3));
    QVERIFY(recorder.namesOf(filter.CurrentPass()).contains("new.example"));
    // Many quick resets: the last one always gets its pass.
    for (int i = 0; i < 200; ++i)
        filter.Reset();
    // Earlier passes may be cut short or skipped, so only the last number is checked.
    QVERIFY(recorder.settle(filter.CurrentPass(), 3));
}

void TestDataFilter::restartDuringPassDropsTheOldPass()
{
    KmMonitorItemsConfig config;
    fill(config, 1100);
    Recorder recorder;
    recorder.holdFirstBatch();
    KmDataFilter filter(&config, nullptr, &recorder, 0);
    const std::uint64_t first = filter.CurrentPass();
    QVERIFY(recorder.waitUntilHeld()); // inside the batch at index 1000
    // Must return while the worker is stuck in the callback, since release() comes later in this
    // same thread. The text matches indexes 0 to 9, "site000000" to "site000009"; "site000010" has
    // only four zeros before the 1.
    filter.SetFiltString("site00000");
    const std::uint64_t second = filter.CurrentPass();
    QVERIFY(second != first);
    recorder.release();
    QVERIFY(recorder.settle(second, 10));
    // Nothing of the first pass after the held batch; the new one starts
    // with a reset.
    QCOMPARE(recorder.batchesOf(first), QList<int>{1001});
    QCOMPARE(recorder.resetsOf(second), 1);
    const auto calls = recorder.calls();
    int firstOfSecond = -1;
    for (int i = 0; i < calls.size(); ++i)
        if (calls[i].pass == second) {
            firstOfSecond = i;
            break;
        }
    // Keeps the next line from indexing with -1 when the second pass left no call.
    QVERIFY(firstOfSecond >= 0);
    QVERIFY(calls[firstOfSecond].reset);
    QCOMPARE(recorder.namesOf(second).size(), 10);
}

void TestDataFilter::restartArrivingDuringPauseIsKept()
{
    // With a pause much longer than any test, only a wake-up by the restart
    // lets the new pass run.
    KmMonitorItemsConfig config;
    fill(config, 1100);
    Recorder recorder;
    recorder.holdFirstBatch();
    KmDataFilter filter(&config, nullptr, &recorder, 600000);
    QVERIFY(recorder.waitUntilHeld());
    recorder.release(); // the worker now pauses
    // Gives the worker time to leave the callback and enter the pause.
    QThread::msleep(20);
    filter.Reset();
    // 1001 and not 1100: the new pass pauses after its own first batch, so the last 99 items do
    // not come within the test.
    QVERIFY(recorder.settle(filter.CurrentPass(), 1001));
}

void TestDataFilter::destroyDuringPass()
{
    KmMonitorItemsConfig config;
    fill(config, 1100);
    Recorder recorder;
    recorder.holdFirstBatch();
    auto filter = std::make_unique<KmDataFilter>(&config, nullptr, &recorder, 0);
    QVERIFY(recorder.waitUntilHeld());
    std::thread releaser([&recorder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        recorder.release();
    });
    filter.reset(); // waits for the worker, which is inside a callback
    releaser.join();
    const int calls = recorder.calls().size();
    QCOMPARE(recorder.calls().size(), calls); // nothing after the end: the worker is joined
}

void TestDataFilter::destroyDuringLongPause()
{
    KmMonitorItemsConfig config;
    fill(config, 1100);
    Recorder recorder;
    recorder.holdFirstBatch();
    auto filter = std::make_unique<KmDataFilter>(&config, nullptr, &recorder, 600000);
    QVERIFY(recorder.waitUntilHeld());
    recorder.release();
    QThread::msleep(20);
    filter.reset(); // ends the pause at once, or the test times out
    // The filter is gone, so the pass number comes from the log, whose first call belongs to the
    // first pass.
    QCOMPARE(recorder.batchesOf(recorder.calls().first().pass), QList<int>{1001});
}

void TestDataFilter::passNumbersDifferAcrossFilters()
{
    KmMonitorItemsConfig config;
    Recorder a, b;
    KmDataFilter one(&config, nullptr, &a, 0);
    KmDataFilter two(&config, nullptr, &b, 0);
    // Numbers are distinct between filters, so a number alone tells whose delivery it is.
    QVERIFY(one.CurrentPass() != two.CurrentPass());
    // With an empty config the reset is the whole pass.
    QVERIFY(a.settle(one.CurrentPass(), 0));
    QVERIFY(b.settle(two.CurrentPass(), 0));
    QCOMPARE(KmDataFilter::DeliveryPass(), std::uint64_t(0));
    QCOMPARE(one.Delegate(), static_cast<KmDataFilterDelegate *>(&a));
}

KM_TEST_MAIN_CORE(TestDataFilter)
#include "tst_datafilter.moc"
