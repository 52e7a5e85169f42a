/*
 * Tests the parts that the web block page is built from, one at a time and without a preferences
 * model: the URL text functions, the category list, the search field, the row widget, the progress
 * overlay with its circle bar, and the list widget's mouse and drag handling. Widgets are created
 * locally in each test and driven by simulated clicks, direct calls and rendered images. The
 * language manager, the category singleton and the global thread pool are shared by the whole
 * process, so tests put the language back and wait for pool jobs before their local variables go.
 */
#include "DwListWidget.h"
#include "KmTestEnv.h"
#include "MyButton.h"
#include "PmCircleProgressBar.h"
#include "RnLanguageMgr.h"
#include "RnPopularUrls.h"
#include "RnProgressCtr.h"
#include "RnSearchTextCtr.h"
#include "RnWebItemCtr.h"
#include "KmMonitorItem.h"

#include "ui_RnProgressCtr.h"
#include "ui_RnSearchTextCtr.h"
#include "ui_RnWebItemCtr.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <atomic>

// Qt Test runs a slot once for each row built by the slot of the same name with _data at its end,
// and a slot without such a partner once.
class TestWebBlockWidgets : public QObject
{
    Q_OBJECT

private slots:
    void stripAndNormalize_data();
    void stripAndNormalize();
    void categories();
    void categoryTitles_data();
    void categoryTitles();
    void brokenCategoryFiles_data();
    void brokenCategoryFiles();
    void searchBox();
    void webItemRow();
    void webItemElides();
    void overlayRunsItsTask();
    void circleBar();
    void listRightClickAndDrop();
    void spareButton();
};

void TestWebBlockWidgets::stripAndNormalize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stripped");
    QTest::addColumn<QString>("normalized"); // of the stripped text
    QTest::newRow("scheme and www") << "https://www.facebook.com" << "facebook.com" << "facebook.com";
    QTest::newRow("http") << "http://news.example/a" << "news.example/a" << "news.example/a";
    // The prefixes are matched case-sensitively, so capitals protect them from being removed.
    QTest::newRow("capitals stay") << "HTTPS://WWW.Example.com" << "HTTPS://WWW.Example.com" << "HTTPS://WWW.Example.com";
    QTest::newRow("www in the middle") << "a.www.b.com" << "a.b.com" << "a.b.com";
    QTest::newRow("everywhere") << "x.com,https://www.y.com" << "x.com,y.com" << "x.com,y.com";
    QTest::newRow("blank part and trailing comma") << "a.com,  b.com , ,  ," << "a.com,  b.com , ,  ," << "a.com,b.com";
    QTest::newRow("commas only") << ",,," << ",,," << "";
    QTest::newRow("blanks") << "   " << "   " << "";
    // Nothing is left after stripping, so callers have to expect an empty text from input that was
    // not blank.
    QTest::newRow("only www") << "www." << "" << "";
    QTest::newRow("keyword") << " games " << " games " << "games";
}

void TestWebBlockWidgets::stripAndNormalize()
{
    QFETCH(QString, text);
    QFETCH(QString, stripped);
    QFETCH(QString, normalized);
    QCOMPARE(stripUrlPrefix(text), stripped);
    // Takes the expected text from the row and not the result of stripUrlPrefix(), so the second
    // check judges the second function alone.
    QCOMPARE(normalizeUrlList(stripped), normalized);
}

// Reads the raw JSON next to RnPopularUrls and compares the two, which covers both the shipped
// data and the code that loads it. A change to the file means updating the sizes and the totals
// below.
void TestWebBlockWidgets::categories()
{
    // The shipped file: eleven categories of fixed sizes, in this order.
    const QList<QPair<QString, int>> sizes{{"Email Sites", 64},  {"Porn Sites", 214},    {"Dating Sites", 37},
                                           {"Proxy Sites", 17},  {"Games Sites", 103},   {"Search Engines", 25},
                                           {"News Sites", 210},  {"Shopping Sites", 59}, {"Gambling Sites", 152},
                                           {"Social Sites", 42}, {"Video Sites", 32}};
    QFile file(RnPopularUrls::kResourcePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray categories = QJsonDocument::fromJson(file.readAll()).array();
    // Checked before the loop, which uses the same index for both lists.
    QCOMPARE(categories.size(), sizes.size());

    RnPopularUrls &urls = RnPopularUrls::instance();
    // The names come back in alphabetical order, although the file starts with Email, Porn and
    // Dating.
    QCOMPARE(urls.categoryNames(),
             QStringList({"Dating Sites", "Email Sites", "Gambling Sites", "Games Sites", "News Sites", "Porn Sites",
                          "Proxy Sites", "Search Engines", "Shopping Sites", "Social Sites", "Video Sites"}));
    // A web address: "https://", a lower-case host of real labels and a
    // top-level domain that is not reserved for examples or tests.
    const QRegularExpression shape(
        QStringLiteral("^https://((?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\\.)+([a-z]{2,}))(/[a-z0-9/_-]+)?$"));
    const QStringList reserved{"example", "test", "invalid", "localhost", "local"};
    // Counts the categories in which each address occurs. Repeats within one category are ruled
    // out separately by seen, so a value of 2 means two different categories.
    QHash<QString, int> categoriesOf;
    int total = 0;
    int withPath = 0;
    for (int i = 0; i < sizes.size(); ++i) {
        const QJsonObject category = categories.at(i).toObject();
        // QJsonObject returns its keys sorted, hence "list" before "name". Comparing the whole
        // list also rejects additional keys.
        QCOMPARE(category.keys(), QStringList({"list", "name"}));
        const QString name = category.value("name").toString();
        QCOMPARE(name, sizes.at(i).first);
        QStringList list;
        for (const QJsonValue &value : category.value("list").toArray()) {
            QVERIFY2(value.isString(), qPrintable(name));
            list << value.toString();
        }
        QVERIFY2(list.size() == sizes.at(i).second, qPrintable(QStringLiteral("%1: %2").arg(name).arg(list.size())));
        // The loader has to keep both the addresses and their order in the file.
        QCOMPARE(urls.urlsOfCategory(name), list);
        QSet<QString> seen;
        for (const QString &url : list) {
            const QRegularExpressionMatch match = shape.match(url);
            QVERIFY2(match.hasMatch(), qPrintable(url));
            QVERIFY2(!reserved.contains(match.captured(2)), qPrintable(url));
            // Catches hosts such as example.com, whose last label is not in the reserved list.
            QVERIFY2(!match.captured(1).startsWith("example."), qPrintable(url));
            const QUrl parsed(url, QUrl::StrictMode);
            // The pattern and QUrl must agree on the host, so an address that merely looks right
            // to the pattern is not enough.
            QVERIFY2(parsed.isValid() && parsed.host() == match.captured(1), qPrintable(url));
            QVERIFY2(!seen.contains(url), qPrintable(name + QStringLiteral(": twice ") + url));
            seen.insert(url);
            withPath += match.capturedLength(3) > 0;
            ++categoriesOf[url];
        }
        total += int(list.size());
    }
    // The sum of the eleven sizes, repeated addresses included.
    QCOMPARE(total, 955);
    QCOMPARE(categoriesOf.size(), 950);
    QStringList shared;
    for (auto it = categoriesOf.cbegin(); it != categoriesOf.cend(); ++it)
        if (it.value() > 1)
            shared << it.key() + QStringLiteral(" in %1").arg(it.value());
    // 955 entries over 950 different addresses leave five repeats. Spread over five shared
    // addresses, that puts each of them in exactly two categories.
    QCOMPARE(shared.size(), 5);
    QVERIFY2(!shared.join(' ').contains(" in 3"), qPrintable(shared.join(", ")));
    // One address names a path under its host.
    QCOMPARE(withPath, 1);
    // An unknown name gives an empty list and no error.
    QCOMPARE(urls.urlsOfCategory("Unknown Sites"), QStringList());
    QCOMPARE(&RnPopularUrls::instance(), &urls);
}

// The English name serves as the key for the title. A name without a translation comes back
// unchanged, as the last row shows.
void TestWebBlockWidgets::categoryTitles_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("en") << "English" << "Games Sites" << "Games Sites";
    QTest::newRow("de") << "Deutsch" << "Games Sites" << "Spieleseiten";
    QTest::newRow("ja") << QString::fromUtf8("日本語") << "Search Engines" << QString::fromUtf8("検索エンジン");
    QTest::newRow("unknown name") << "Deutsch" << "Other Sites" << "Other Sites";
}

void TestWebBlockWidgets::categoryTitles()
{
    QFETCH(QString, language);
    QFETCH(QString, name);
    QFETCH(QString, title);
    RnLanguageMgr::instance()->setLanguage(language);
    QCOMPARE(RnPopularUrls::translatedCategoryName(name), title);
    // The language belongs to the whole process, so it is put back for the tests that follow.
    RnLanguageMgr::instance()->setLanguage("English");
}

// Unusable content must lead to fewer categories, not to a failure. The top level has to be an
// array; a single category object outside an array counts as no data.
void TestWebBlockWidgets::brokenCategoryFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("not JSON") << QByteArray("{{{") << QStringList();
    QTest::newRow("an object") << QByteArray(R"({"name":"A","list":[]})") << QStringList();
    // An entry with a missing key is kept: without a name it is filed under the empty name, and
    // without a list it still appears among the names.
    QTest::newRow("missing keys") << QByteArray(R"([{"list":["https://a"]},{"name":"B"}])") << QStringList{"", "B"};
    QTest::newRow("later name wins") << QByteArray(R"([{"name":"A","list":["https://1"]},{"name":"A","list":["https://2"]}])")
                                     << QStringList{"A"};
}

void TestWebBlockWidgets::brokenCategoryFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, names);
    QTemporaryDir dir;
    const QString path = dir.filePath("urls.json");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing flushes the content, so the loader below reads the complete file.
    file.close();
    // A separate object with its own path leaves the shared instance and its data untouched.
    RnPopularUrls urls(path);
    QCOMPARE(urls.categoryNames(), names);
    if (names == QStringList{"A"})
        QCOMPARE(urls.urlsOfCategory("A"), QStringList{"https://2"});
    RnPopularUrls missing(dir.filePath("none.json"));
    QVERIFY(missing.categoryNames().isEmpty());
}

void TestWebBlockWidgets::searchBox()
{
    RnSearchTextCtr box;
    box.resize(242, 29);
    box.show();
    QCOMPARE(box.objectName(), QStringLiteral("RnSearchTextCtrClass"));
    QCOMPARE(box.height(), 29);
    QSignalSpy spy(&box, &RnSearchTextCtr::stringChanged);
    QVERIFY(box.ui->btnDelete->isHidden());
    QTest::keyClicks(box.ui->lineEdit, "ab");
    // One signal for each change, carrying the whole text so far and not just the new letter.
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("a"));
    QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("ab"));
    QVERIFY(!box.ui->btnDelete->isHidden());
    QCOMPARE(box.text(), QStringLiteral("ab"));

    spy.clear();
    box.setEditEnabled(false);
    QVERIFY(!box.ui->lineEdit->isEnabled());
    // Samples the background at (121, 25), in the middle near the lower edge of the 242 by 29 box.
    // It is grey while editing is off and white again afterwards.
    QCOMPARE(box.grab().toImage().pixelColor(box.width() / 2, box.height() - 4), QColor(230, 230, 230));
    // The delete button still works while the field is disabled. It clears the text, sends one
    // signal with an empty string and hides itself.
    QTest::mouseClick(box.ui->btnDelete, Qt::LeftButton);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QString());
    QVERIFY(box.ui->btnDelete->isHidden());
    box.setEditEnabled(true);
    QCOMPARE(box.grab().toImage().pixelColor(box.width() / 2, box.height() - 4), QColor(Qt::white));

    spy.clear();
    box.ui->lineEdit->setText("set");
    // Text set by code is reported like typed text, but as one change, not one for each letter.
    QCOMPARE(spy.size(), 1);
    box.setPlaceholderText("Suchen");
    QCOMPARE(box.ui->lineEdit->placeholderText(), QStringLiteral("Suchen"));
}

// Follows a row through selection: its delete button and schedule icon appear when the list item
// is selected, and the delete button goes again when it is deselected.
void TestWebBlockWidgets::webItemRow()
{
    QListWidget list;
    list.resize(430, 200);
    list.show();
    KmMonitorItem own(QUrl("own.example"), nullptr);
    own.setUseSelfSchedule(true);
    KmMonitorItem plain(QUrl("plain.example"), nullptr);
    QList<RnWebItemCtr *> rows;
    for (KmMonitorItem *item : {&own, &plain}) {
        auto *row = new QListWidgetItem(&list);
        row->setSizeHint(QSize(100, 30));
        auto *widget = new RnWebItemCtr(&list, item, row, true);
        // Hands the widget over to the list, which deletes it together with the row.
        list.setItemWidget(row, widget);
        rows << widget;
    }
    RnWebItemCtr *first = rows[0];
    QVERIFY(first->ui->btnDelete->isHidden());
    QVERIFY(!first->ui->btnSchedule->isEnabled());
    QVERIFY(first->ui->btnSchedule->icon().isNull());
    QCOMPARE(first->ui->textName->text(), QStringLiteral("own.example"));

    list.item(0)->setSelected(true);
    QVERIFY(!first->ui->btnDelete->isHidden());
    QVERIFY(first->ui->btnSchedule->isEnabled());
    QVERIFY(first->ui->btnSchedule->icon().cacheKey() != 0);
    // The icon is missing on an unselected row, so each picture has to be taken while its own row
    // is selected. Rendered images are compared because two icons can have different cache keys
    // and still look the same.
    const QImage ownIcon = first->ui->btnSchedule->icon().pixmap(14, 14).toImage();
    list.item(0)->setSelected(false);
    list.item(1)->setSelected(true);
    QVERIFY(first->ui->btnDelete->isHidden());
    const QImage plainIcon = rows[1]->ui->btnSchedule->icon().pixmap(14, 14).toImage();
    QVERIFY(ownIcon != plainIcon); // own schedule looks different

    QList<QString> order;
    // One click sends two signals. Both handlers write to the same list, which shows their order
    // as well as their number; two separate spies would not.
    connect(rows[1], &RnWebItemCtr::itemDeleteClickAction, this, [&](KmMonitorItem *item) {
        QCOMPARE(item, &plain);
        order << "item";
    });
    connect(rows[1], &RnWebItemCtr::WebItemDeleteClickAction, this,
            [&](std::shared_ptr<Brimwold::KmCryptItemGroup> group) {
                // A row made for a monitor item has no group to pass on, so receivers of this
                // signal must accept a null pointer.
                QVERIFY(!group);
                order << "group";
            });
    QTest::mouseClick(rows[1]->ui->btnDelete, Qt::LeftButton);
    QCOMPARE(order, QList<QString>({"item", "group"}));
    KmMonitorItem *scheduled = nullptr;
    connect(rows[1], &RnWebItemCtr::itemScheduleClickAction, this, [&](KmMonitorItem *item) { scheduled = item; });
    QTest::mouseClick(rows[1]->ui->btnSchedule, Qt::LeftButton);
    QCOMPARE(scheduled, &plain);
    QCOMPARE(rows[1]->item(), &plain);

    // Without the schedule button (the exception lists) it stays hidden.
    auto *row = new QListWidgetItem(&list);
    auto *noSchedule = new RnWebItemCtr(&list, &plain, row, false);
    list.setItemWidget(row, noSchedule);
    // Selecting the row is what would normally bring the button into use, so it is checked in this
    // state.
    row->setSelected(true);
    QVERIFY(noSchedule->ui->btnSchedule->isHidden());
    // A row can also be built without an item; its tooltip is then a fixed text.
    RnWebItemCtr empty(&list, false);
    QCOMPARE(empty.ui->textName->toolTip(), QStringLiteral("test"));
}

void TestWebBlockWidgets::webItemElides()
{
    QListWidget list;
    list.show();
    // 6 + 200 + 12 = 218 characters, far too many for a row 300 pixels wide. The distinct ends
    // show that the cut is made in the middle.
    const QString name = QStringLiteral("begin-") + QString(200, QLatin1Char('x')) + QStringLiteral("-end.example");
    KmMonitorItem item{QUrl(name), nullptr};
    // The row has a parent but lives on the stack. It is declared after the list and so destroyed
    // first, which takes it out of the list's children before the list deletes them.
    RnWebItemCtr row(&list, &item, nullptr, true);
    row.resize(300, 30);
    row.show();
    // Lets pending resize and paint events run, so the shortened text is in place before it is
    // read.
    QCoreApplication::processEvents();
    const QString shown = row.ui->textName->text();
    QVERIFY(shown.startsWith("begin-"));
    QVERIFY(shown.endsWith("-end.example"));
    QVERIFY(shown.contains(QChar(0x2026)));
    // The full name stays available in the tooltip however much of it the row shows.
    QCOMPARE(row.ui->textName->toolTip(), name);
    row.resize(800, 30);
    QCoreApplication::processEvents();
    // The text can only grow again if it is cut anew from the full name and not from the shortened
    // text.
    QVERIFY(row.ui->textName->text().size() > shown.size());
}

void TestWebBlockWidgets::overlayRunsItsTask()
{
    QWidget page;
    page.resize(400, 300);
    page.show();
    RnProgressCtr overlay(&page);
    // Makes the overlay an ordinary child inside the page instead of a window of its own.
    overlay.setWindowFlags(Qt::Widget);
    overlay.setOverlayHidden(true);
    QCOMPARE(overlay.ui->progressState->state(), int(PmCircleProgressBar::StateRunning));
    QCOMPARE(overlay.ui->progressState->height(), 30);

    overlay.setOverlayHidden(false); // no task: nothing starts
    // The animation follows the visibility of the overlay and needs no task.
    QVERIFY(overlay.ui->progressState->isAnimating());
    overlay.setOverlayHidden(true);
    QVERIFY(!overlay.ui->progressState->isAnimating());

    // The task runs on a thread of the global pool while the test reads the counter, so the
    // counter has to be atomic.
    std::atomic<int> runs{0};
    overlay.setTask([&runs] { ++runs; });
    overlay.setOverlayHidden(false);
    QTRY_COMPARE(runs.load(), 1);
    const QImage before = overlay.grab().toImage();
    overlay.setProgress(50);
    // Progress is not drawn in the running state. No events are processed between the two
    // pictures, so the animation cannot make them differ.
    QCOMPARE(overlay.grab().toImage(), before);
    // A stored task runs once: neither showing again nor the page shown
    // again starts it a second time.
    overlay.setOverlayHidden(true);
    overlay.setOverlayHidden(false);
    overlay.setOverlayHidden(false);
    page.hide();
    page.show();
    // A second job, had one been started, would be finished and counted by now; checking earlier
    // could miss it.
    QThreadPool::globalInstance()->waitForDone();
    QCOMPARE(runs.load(), 1);
    // A new task while the old one runs: the running job keeps its own, the
    // new one waits for the next showing.
    std::atomic<bool> release{false};
    std::atomic<int> first{0};
    std::atomic<int> second{0};
    overlay.setOverlayHidden(true);
    // The first task cannot finish until release is set, so the second setTask() is certain to
    // come while the first job is still outstanding.
    overlay.setTask([&] { while (!release) QThread::msleep(1); ++first; });
    overlay.setOverlayHidden(false);
    overlay.setTask([&second] { ++second; });
    // Must come before waitForDone(), which would otherwise wait forever for the looping task.
    // That wait also protects the local variables that the task uses by reference.
    release = true;
    QThreadPool::globalInstance()->waitForDone();
    QCOMPARE(first.load(), 1);
    // Setting a task does not start it, even when the earlier job has just ended; it runs after
    // the overlay is hidden and shown again.
    QCOMPARE(second.load(), 0);
    overlay.setOverlayHidden(true);
    overlay.setOverlayHidden(false);
    QThreadPool::globalInstance()->waitForDone();
    QCOMPARE(second.load(), 1);
    overlay.setOverlayHidden(true);
    // Shown while its page is hidden, the overlay still starts its task.
    page.hide();
    overlay.setTask([&runs] { ++runs; });
    overlay.setOverlayHidden(false);
    // The counter still stood at 1 from the first task, so 2 means one more run.
    QTRY_COMPARE(runs.load(), 2);
    overlay.setOverlayHidden(true);
}

void TestWebBlockWidgets::circleBar()
{
    PmCircleProgressBar bar;
    bar.resize(40, 40);
    QCOMPARE(bar.styleFlags(), 14);
    QCOMPARE(bar.state(), 0);
    bar.setState(PmCircleProgressBar::StateRunning);
    bar.startInfiniteAnimation();
    // Sets the phase by hand, so the two pictures do not depend on timing: 0.0 and 0.5 must give
    // different positions of the arc.
    bar.setInfiniteAnimationValue(0.0);
    const QImage a = bar.grab().toImage();
    bar.setInfiniteAnimationValue(0.5);
    const QImage b = bar.grab().toImage();
    QVERIFY(a != b); // the open circle turns
    QCOMPARE(b.pixelColor(20, 20), b.pixelColor(0, 0)); // only the arc is drawn
    bar.stopInfiniteAnimation();
    bar.setValue(50);
    const QImage half = bar.grab().toImage();
    // The value is still 50, so the change in the picture comes from the state alone.
    bar.setState(PmCircleProgressBar::StateFinished);
    QVERIFY(bar.grab().toImage() != half); // full circle when finished
    QSignalSpy clicked(&bar, &PmCircleProgressBar::clicked);
    QTest::mouseClick(&bar, Qt::RightButton);
    // The signal is sent for the right button too, not just for the left.
    QCOMPARE(clicked.size(), 1);
}

void TestWebBlockWidgets::listRightClickAndDrop()
{
    DwListWidget list;
    list.resize(200, 400);
    // Ten rows of 30 pixels fill 300 of the 400, so y = 390 is empty space in the checks below.
    for (int i = 0; i < 10; ++i) {
        auto *row = new QListWidgetItem(QString::number(i), &list);
        row->setSizeHint(QSize(100, 30));
    }
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy right(&list, &DwListWidget::RightClickItem);
    const QRect row3 = list.visualItemRect(list.item(3));
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, row3.center());
    QCOMPARE(right.size(), 1);
    QCOMPARE(right.at(0).at(0).value<QListWidgetItem *>(), list.item(3));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row3.center());
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, QPoint(10, 390)); // empty space
    // Still the one signal from before: a left click on a row and a right click on empty space add
    // nothing.
    QCOMPARE(right.size(), 1);

    list.clearSelection();
    // Selected in the order 5, 2 on purpose; the signal has to list them by row, as 2, 5.
    list.item(5)->setSelected(true);
    list.item(2)->setSelected(true);
    QSignalSpy move(&list, &DwListWidget::ItemsMovePostion);
    // Calls dropEvent() with a hand-made event, so no real drag is needed. The mime data is
    // declared first because the event only points to it.
    auto drop = [&](QPoint at) {
        QMimeData data;
        QDropEvent event(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        list.dropEvent(&event);
    };
    const QRect row7 = list.visualItemRect(list.item(7));
    // Row 7 covers y = 210 to 239. A drop at 237, in its lower half, means the place after it, 8;
    // one at 212, in the upper half, means 7. The third drop hits no row and sends no signal,
    // which leaves two.
    drop(QPoint(10, row7.bottom() - 2));
    drop(QPoint(10, row7.top() + 2));
    drop(QPoint(10, 390));
    QCOMPARE(move.size(), 2);
    const auto items = move.at(0).at(0).value<QList<QListWidgetItem *>>();
    QCOMPARE(items, (QList<QListWidgetItem *>{list.item(2), list.item(5)}));
    QCOMPARE(move.at(0).at(1).toInt(), 8);
    QCOMPARE(move.at(1).at(1).toInt(), 7);
    QCOMPARE(list.item(7)->text(), QStringLiteral("7")); // nothing moved

    // Drag data hooks.
    QList<int> seen;
    // The filler adds to the mime data that the list makes. It receives the rows sorted by
    // position, although mimeData() below is called with 5 before 2.
    list.setMimeDataFiller([&](const QList<QListWidgetItem *> &rows, QMimeData *data) {
        for (auto *r : rows)
            seen << list.row(r);
        data->setText("filled");
    });
    // The caller owns the result of mimeData(), hence the smart pointer.
    std::unique_ptr<QMimeData> filled(list.mimeData({list.item(5), list.item(2)}));
    QCOMPARE(seen, (QList<int>{2, 5}));
    QCOMPARE(filled->text(), QStringLiteral("filled"));
    // The creator supplies the whole object. The filler is still set, yet the text is the row
    // count "1" and not "filled", so the creator's result stands.
    list.setMimeDataCreator([](const QList<QListWidgetItem *> &rows) {
        auto *data = new QMimeData;
        data->setText(QString::number(rows.size()));
        return data;
    });
    std::unique_ptr<QMimeData> made(list.mimeData({list.item(1)}));
    QCOMPARE(made->text(), QStringLiteral("1"));
}

// clickSlot() switches between hidden and shown: the first call hides the visible button and the
// second brings it back. The parent has to be shown first, since isVisible() is false for a child
// of a hidden window.
void TestWebBlockWidgets::spareButton()
{
    QWidget parent;
    MyButton button("b", &parent);
    parent.show();
    QVERIFY(button.isVisible());
    button.clickSlot();
    QVERIFY(button.isHidden());
    button.clickSlot();
    QVERIFY(!button.isHidden());
}

KM_TEST_MAIN(TestWebBlockWidgets)
#include "tst_webblock_widgets.moc"
