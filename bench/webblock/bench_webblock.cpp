// Prints, for lists of 20,000 and 100,000 web entries on the Web Block page
// (offscreen, the filter's own pacing): the time until the first rows are
// listed, the time for a search pass over the whole list, the resident
// memory, and the time to add one entry (save and announce included).
#include "KmBenchProgram.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "RnPreferences.h"
#include "RnWebBlockCtr.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {


long residentKiB()
{
    return KmBench::residentKiB(QCoreApplication::applicationPid());
}

template <typename Done>
double waitFor(Done done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return timer.nsecsElapsed() / 1e6;
}

void run(int entries)
{
    RnPreferences prefs(false);
    KmMonitorItemsMgr *web = prefs.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr();
    for (int i = 0; i < entries; ++i)
        web->addItem(new KmMonitorItem(QUrl(QStringLiteral("site%1.example.org").arg(i)), nullptr));
    const long before = residentKiB();

    RnWebBlockCtr page;
    page.resize(562, 355);
    page.show();
    auto *list = page.findChild<QListWidget *>("listWidget");
    QElapsedTimer timer;
    timer.start();
    page.setPreferences(&prefs);
    waitFor([&] { return list->count() > 0; });
    std::printf("webblock %d entries: first rows listed: %.1f ms (%d rows)\n", entries, timer.nsecsElapsed() / 1e6,
                list->count());

    // A text matching one entry walks the whole list without pauses.
    auto *search = page.findChild<QLineEdit *>("lineEdit");
    const QString wanted = QStringLiteral("site%1.example.org").arg(entries - 1);
    search->setText(wanted);
    const double pass = waitFor([&] { return page.resultCount() == 1 && list->count() == 1; });
    std::printf("webblock %d entries: search pass over the whole list: %.1f ms\n", entries, pass);
    std::printf("webblock %d entries: resident memory: %ld KiB (list alone %ld KiB)\n", entries, residentKiB(), before);

    auto *field = page.findChild<QLineEdit *>("textUrl");
    auto *add = page.findChild<QPushButton *>("btnAdd");
    field->setText(QStringLiteral("https://www.added.example"));
    timer.restart();
    add->click();
    const double addMs = timer.nsecsElapsed() / 1e6;
    std::printf("webblock %d entries: add one entry (save and announce): %.1f ms\n", entries, addMs);
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    KmBench::isolate();
    QApplication app(argc, argv);
    run(20000);
    run(100000);
    return 0;
}
