// The Web Block page with 2,000, 20,000 and 100,000 entries, under X with a
// window manager and the filter's own pacing: the time until the first rows
// are listed, searches typed key by key (texts of several lengths that match
// many, some, a few and one entry) from the last key until the first rows
// and, where the pacing allows it, every match is listed, beside a plain scan
// of the same names showing its matches in a plain list; the resident memory
// and the time to add one entry (save and announce included) where the web
// rules leave room for it.
#include "KmBenchHome.h"
#include "KmBenchPages.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "RnAllInfoWriter.h"
#include "RnPreferences.h"
#include "RnWebBlockCtr.h"
#include "RnWebItemCtr.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <QWindow>

#include <cstdio>
#include <vector>

namespace {

using KmBench::msText;
using KmBench::spread;

// Rows a page shows at first; the most matches waited for in full (past
// the first 1,000 entries the filter hands on 20 a second).
const int kFirstRows = 8;
const int kWhole = 1000;
const int kWaitAll = 100;

template <typename Done> double waitFor(Done done, int timeoutMs = 600000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    return timer.nsecsElapsed() / 1e6;
}

// The rows on view show entries that match the text (and not the rows of a
// pass for an earlier key).
bool showsMatches(QListWidget *list, const QString &text)
{
    if (list->count() == 0)
        return false;
    for (int i = 0; i < qMin(list->count(), kFirstRows); ++i) {
        auto *row = qobject_cast<RnWebItemCtr *>(list->itemWidget(list->item(i)));
        if (!row || !row->item() || !row->item()->name().contains(text))
            return false;
    }
    return true;
}

struct Search
{
    const char *what;
    QString text;
};

void run(int entries)
{
    RnPreferences prefs(false);
    KmMonitorItemsMgr *web = prefs.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr();
    for (int i = 0; i < entries; ++i)
        web->addItem(new KmMonitorItem(QUrl(KmBench::siteName(i), QUrl::TolerantMode), nullptr));
    QStringList names;
    for (const auto &entry : *web->GetItemsMapPtr())
        names << entry.second->name();
    const long before = KmBench::ownResidentKiB();

    RnWebBlockCtr page;
    page.resize(562, 355);
    KmBench::showExposed(page);
    auto *list = page.findChild<QListWidget *>("listWidget");
    QElapsedTimer timer;
    timer.start();
    page.setPreferences(&prefs);
    waitFor([&] { return list->count() > 0; });
    KmBench::drawNow(page);
    std::printf("webblock %d entries: first rows listed: %.1f ms (%d rows)\n", entries, timer.nsecsElapsed() / 1e6,
                list->count());

    QListWidget plain;
    plain.resize(562, 300);
    KmBench::showExposed(plain);
    auto *search = page.findChild<QLineEdit *>("lineEdit");
    const QList<Search> searches = {
        {"1 letter", QStringLiteral("s")},
        {"a word", QStringLiteral("news")},
        {"two words", QStringLiteral("games-video")},
        {"words and digits", QStringLiteral("mail-forum1")},
        {"a whole name", KmBench::siteName(entries - 1)},
    };
    for (const Search &s : searches) {
        std::vector<double> first, all, plainFirst, plainAll;
        int matches = 0;
        for (int r = 0; r < 3; ++r) {
            search->clear();
            waitFor([&] { return page.resultCount() == entries || page.resultCount() > kWhole; }, 60000);
            // Typed key by key, a key every 100 ms.
            for (int k = 1; k < s.text.size(); ++k) {
                search->setText(s.text.left(k));
                waitFor([] { return false; }, 100);
            }
            timer.restart();
            search->setText(s.text);
            waitFor([&] { return showsMatches(list, s.text); });
            KmBench::drawNow(page);
            first.push_back(timer.nsecsElapsed() / 1e6);

            // The plain scan of the same names into a plain list.
            QElapsedTimer p;
            p.start();
            QStringList found;
            for (const QString &name : std::as_const(names)) {
                if (name.contains(s.text)) {
                    found << name;
                    if (found.size() == kFirstRows) {
                        plain.clear();
                        plain.addItems(found);
                        KmBench::drawNow(plain);
                        plainFirst.push_back(p.nsecsElapsed() / 1e6);
                    }
                }
            }
            plain.clear();
            plain.addItems(found);
            KmBench::drawNow(plain);
            plainAll.push_back(p.nsecsElapsed() / 1e6);
            if (found.size() < kFirstRows)
                plainFirst.push_back(plainAll.back());
            matches = int(found.size());
            if (matches <= kWaitAll) {
                waitFor([&] {
                    return page.resultCount() == matches && list->count() == matches && showsMatches(list, s.text);
                });
                KmBench::drawNow(page);
                all.push_back(timer.nsecsElapsed() / 1e6);
            }
        }
        const KmBench::Spread f = spread(first), pf = spread(plainFirst);
        std::printf("webblock %d entries: search \"%s\" (%s, %d matches): first rows %s; plain scan %s; ratio %.2f\n",
                    entries, qPrintable(s.text), s.what, matches, qPrintable(msText(f)), qPrintable(msText(pf)),
                    f.median / pf.median);
        if (!all.empty()) {
            const KmBench::Spread a = spread(all), pa = spread(plainAll);
            std::printf("webblock %d entries: search \"%s\": every match listed %s; plain scan %s; ratio %.2f\n",
                        entries, qPrintable(s.text), qPrintable(msText(a)), qPrintable(msText(pa)),
                        a.median / pa.median);
            if (matches == 1) {
                const QString measure =
                    QStringLiteral("Web Block search of one whole name, %1 entries, until listed").arg(entries);
                KmBench::tableLine(qPrintable(measure), msText(a), msText(pa) + QStringLiteral(" plain scan"),
                                   a.median / pa.median, "-");
            }
        } else {
            std::printf("webblock %d entries: search \"%s\": not waited for all %d matches (past the first 1,000 "
                        "entries 20 arrive a second, the filter's pacing)\n",
                        entries, qPrintable(s.text), matches);
        }
        if (s.text == QLatin1String("news")) {
            const QString measure = QStringLiteral("Web Block search \"news\" (%1 matches), %2 entries, first rows")
                                        .arg(matches)
                                        .arg(entries);
            KmBench::tableLine(qPrintable(measure), msText(f), msText(pf) + QStringLiteral(" plain scan"),
                               f.median / pf.median, "-");
        }
    }
    plain.hide();
    search->clear();
    std::printf("webblock %d entries: resident memory: %ld KiB (list alone %ld KiB)\n", entries, KmBench::ownResidentKiB(), before);

    // Past the browsers' 1 MB message the page refuses the entry with a
    // warning, which would wait for the user.
    const QString added = QStringLiteral("https://www.added.example");
    const KmMonitorItem probe(QUrl(added, QUrl::TolerantMode), nullptr);
    if (!RnAllInfoRoom(&prefs).take(probe)) {
        std::printf("webblock %d entries: add one entry: refused with a warning, the web rules are over the "
                    "browsers' 1 MB message\n",
                    entries);
        return;
    }
    auto *field = page.findChild<QLineEdit *>("textUrl");
    auto *add = page.findChild<QPushButton *>("btnAdd");
    field->setText(added);
    timer.restart();
    add->click();
    std::printf("webblock %d entries: add one entry (save and announce): %.1f ms\n", entries,
                timer.nsecsElapsed() / 1e6);
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    KmBench::ensureDisplay();
    KmBench::isolate();
    QApplication app(argc, argv);
    std::printf("webblock: windows on %s\n", qPrintable(KmBench::platformName()));
    for (int entries : {2000, 20000, 100000})
        run(entries);
    return 0;
}
