/*
 * Runs the check-extension dialog against a home folder that is laid out anew before each test: a
 * desktop entry stands for a browser, and a MAC in a profile's Secure Preferences stands for an
 * installed extension. A test changes those files or the preferences, has the dialog detect again
 * through showCheck, autoShowCheck or the refresh button, and compares the table with the expected
 * rows. Clicks on install buttons are watched through KmFakeShell and KmUrlCatcher. The dialog is
 * a singleton and keeps its state between tests, so init() has to put back language, files,
 * product info and visibility each time.
 */
#include "KmDialogScript.h"
#include "KmFakeShell.h"
#include "KmTestEnv.h"
#include "KmUrlCatcher.h"

#include "RnBrowserItemMgr.h"
#include "RnCheckExtensionWndCtr.h"
#include "RnLanguageMgr.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

namespace {

RnCheckExtensionWndCtr *dlg() { return RnCheckExtensionWndCtr::instance(); }
// The widgets are found by object name on each call. A widget renamed in the form gives null here,
// and the tests use the result without checking it.
QTableWidget *table() { return dlg()->findChild<QTableWidget *>(QStringLiteral("tableWidget")); }
QCheckBox *autoCheckBox() { return dlg()->findChild<QCheckBox *>(QStringLiteral("checkAutoCheck")); }
QPushButton *refreshButton() { return dlg()->findChild<QPushButton *>(QStringLiteral("btnReCheck")); }

QString homePath(const QString &relative) { return QDir(QDir::homePath()).filePath(relative); }

void writeFile(const QString &path, const QByteArray &bytes)
{
    // QFile::open creates no folders, so the parent path has to be there first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failing QVERIFY returns from this helper only. The calling test goes on and fails later at
    // its own comparison.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QString desktopFile(const QString &browser)
{
    // Only the file name gets hyphens: "Google Chrome" becomes Google-Chrome.desktop, while
    // addBrowser writes the name with its space into the Name entry.
    return homePath(QStringLiteral(".local/share/applications/%1.desktop").arg(QString(browser).replace(' ', '-')));
}

// A detected browser: its desktop entry.
void addBrowser(const QString &name)
{
    writeFile(desktopFile(name), "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=x\n");
}

void removeBrowser(const QString &name)
{
    QFile::remove(desktopFile(name));
}

// The extension installed in a Chromium browser's default profile: the MAC
// the browser records for it.
void installExtension(const QString &configFolder, const QString &extensionId)
{
    // Builds protection.macs.extensions.settings.<extensionId> and nothing else. The file is
    // truncated on writing, so a second call for the same folder replaces the earlier extension
    // instead of adding one.
    const QJsonObject macs{{QStringLiteral("extensions"),
                            QJsonObject{{QStringLiteral("settings"), QJsonObject{{extensionId, QStringLiteral("00AB")}}}}}};
    const QJsonObject prefs{{QStringLiteral("protection"), QJsonObject{{QStringLiteral("macs"), macs}}}};
    writeFile(homePath(QStringLiteral(".config/%1/Default/Secure Preferences").arg(configFolder)),
              QJsonDocument(prefs).toJson(QJsonDocument::Compact));
}

void switchLanguage(const QString &language)
{
    RnLanguageMgr::instance()->setLanguage(language);
    // Delivers posted LanguageChange events at once, to every receiver because of the null. Tests
    // can then look at the retranslated dialog without running the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

// What one table row shows, in a form QCOMPARE can compare through operator== and print through
// the toString below.
struct Row
{
    QString name;
    QString button;
    bool enabled;
    bool operator==(const Row &o) const { return name == o.name && button == o.button && enabled == o.enabled; }
};

QPushButton *installButton(int row)
{
    // The cell holds a container with the button inside it, so the button is searched below the
    // cell widget. Null means the row has no cell widget or no child of that name.
    QWidget *cell = table()->cellWidget(row, 0);
    return cell ? cell->findChild<QPushButton *>(QStringLiteral("installBtn")) : nullptr;
}

QList<Row> rows()
{
    QList<Row> out;
    for (int row = 0; row < table()->rowCount(); ++row) {
        QPushButton *b = installButton(row);
        // Name and button share column 0: the name is the item's text, the button sits in the cell
        // widget. A row without a button gives an empty text and false, so it shows up as a
        // difference and not as a crash.
        out << Row{table()->item(row, 0)->text(), b ? b->text() : QString(), b && b->isEnabled()};
    }
    return out;
}

} // namespace

namespace QTest {
template <>
char *toString(const Row &row)
{
    // QTest releases the returned text with delete[], which is what qstrdup allocates for. A row
    // prints as " Chrome|Install|1".
    return qstrdup(qPrintable(QStringLiteral("%1|%2|%3").arg(row.name, row.button).arg(row.enabled)));
}
} // namespace QTest

// The check-extension dialog over browsers laid out as detection finds them.
class TestCheckExtension : public QObject
{
    Q_OBJECT

    RnPreferences *prefs = nullptr;
    // Used as text only: it is stored as Chrome's path and compared with the program the fake
    // shell recorded. The tests create no file there.
    const QString chromePath = QStringLiteral("/opt/google/chrome/chrome");

private slots:
    void initTestCase()
    {
        prefs = new RnPreferences(false);
        dlg()->setPreferences(prefs);
    }

    void cleanupTestCase()
    {
        // The dialog outlives this test object, so it must let go of the preferences before they
        // are deleted.
        dlg()->setPreferences(nullptr);
        delete prefs;
    }

    void init()
    {
        // sizes() leaves the dialog in its last language, while form() and others compare English
        // texts.
        switchLanguage(QStringLiteral("English"));
        // Detection reads these folders. A browser left by an earlier test, such as Brave from
        // refreshFollowsTheBrowsers, would add a row.
        for (const char *folder : {".local/share/applications", ".config", ".mozilla"})
            QDir(homePath(QLatin1String(folder))).removeRecursively();
        RnProductInfo::setChromeRunning(false);
        RnProductInfo::setChromePath(QString());
        RnProductInfo::setEdgePath(QString());
        prefs->setNoCheckExtension(false);
        // Chrome without the extension, Edge with it.
        addBrowser(QStringLiteral("Google Chrome"));
        addBrowser(QStringLiteral("Microsoft Edge"));
        // This gives the two starting rows most tests count on: Chrome at row 0 with an enabled
        // "Install", Edge at row 1 with a disabled "Installed".
        installExtension(QStringLiteral("microsoft-edge"), RnProductInfo::edgeExtensionId());
        // Visibility survives from the previous test, and automaticOpening needs a dialog that
        // starts hidden to tell whether autoShowCheck opened it.
        dlg()->hide();
    }

    void form()
    {
        dlg()->showCheck();
        QCOMPARE(dlg()->objectName(), QStringLiteral("CheckExtensionWndCtrClass"));
        QCOMPARE(dlg()->windowTitle(), QStringLiteral("Install Varnel Extensions"));
        QCOMPARE(table()->columnCount(), 1);
        QVERIFY(table()->horizontalHeader()->isHidden());
        QVERIFY(table()->verticalHeader()->isHidden());
        QCOMPARE(table()->focusPolicy(), Qt::NoFocus);
        // The shown name drops the vendor but keeps the space before the rest: "Google Chrome"
        // becomes " Chrome".
        QCOMPARE(rows(), (QList<Row>{{" Chrome", "Install", true}, {" Edge", "Installed", false}}));
        // The button carries its row number as window title, so Edge in the second row has "1".
        QCOMPARE(installButton(1)->windowTitle(), QStringLiteral("1"));
        QCOMPARE(installButton(0)->focusPolicy(), Qt::NoFocus);
    }

    void sizes_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("refreshWidth");
        QTest::newRow("English") << QStringLiteral("English") << QSize(357, 337) << 75;
        QTest::newRow("Deutsch") << QStringLiteral("Deutsch") << QSize(357, 337) << 95;
        QTest::newRow("Español") << QStringLiteral("Español") << QSize(420, 337) << 75;
        QTest::newRow("Français") << QStringLiteral("Français") << QSize(410, 337) << 80;
        QTest::newRow("Italiano") << QStringLiteral("Italiano") << QSize(375, 337) << 75;
        QTest::newRow("Português") << QStringLiteral("Português") << QSize(390, 337) << 75;
        QTest::newRow("日本語") << QStringLiteral("日本語") << QSize(357, 337) << 75;
    }

    void sizes()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(int, refreshWidth);
        dlg()->showCheck();
        // The language changes while the dialog is open, so this covers the resizing and refilling
        // of a visible dialog, not just its first layout.
        switchLanguage(language);
        // Width and height are lower bounds here; only Deutsch is held to the exact size. Equal
        // minimum and maximum sizes then show that the user cannot resize the dialog, whatever
        // size it took.
        QVERIFY(dlg()->width() >= size.width());
        QVERIFY(dlg()->height() >= size.height());
        if (language == QLatin1String("Deutsch"))
            QCOMPARE(dlg()->size(), size);
        QCOMPARE(dlg()->minimumSize(), dlg()->maximumSize());
        QVERIFY(refreshButton()->width() >= refreshWidth);
        QCOMPARE(refreshButton()->minimumWidth(), refreshButton()->maximumWidth());
        // The rows are filled again in the new language.
        QCOMPARE(table()->rowCount(), 2);
        if (language != QLatin1String("English"))
            QVERIFY(installButton(0)->text() != QStringLiteral("Install"));
    }

    void automaticOpening_data()
    {
        QTest::addColumn<bool>("boxChecked");
        QTest::addColumn<bool>("allInstalled");
        QTest::addColumn<bool>("noBrowser");
        QTest::addColumn<bool>("shown");
        QTest::newRow("one lacks it") << false << false << false << true;
        QTest::newRow("box checked") << true << false << false << false;
        QTest::newRow("all installed") << false << true << false << false;
        QTest::newRow("no browser") << false << false << true << false;
    }

    void automaticOpening()
    {
        QFETCH(bool, boxChecked);
        QFETCH(bool, allInstalled);
        QFETCH(bool, noBrowser);
        QFETCH(bool, shown);
        prefs->setNoCheckExtension(boxChecked);
        if (allInstalled)
            installExtension(QStringLiteral("google-chrome"), RnProductInfo::chromeExtensionId());
        if (noBrowser) {
            removeBrowser(QStringLiteral("Google Chrome"));
            removeBrowser(QStringLiteral("Microsoft Edge"));
        }
        // Opening needs three things together: the box is unchecked, a browser was found, and at
        // least one browser lacks the extension. Each data row after the first breaks one of them.
        dlg()->autoShowCheck();
        QCOMPARE(dlg()->isVisible(), shown);
        // The rows follow the new detection, shown or not.
        QCOMPARE(table()->rowCount(), noBrowser ? 0 : 2);
        QCOMPARE(autoCheckBox()->isChecked(), boxChecked);
        // The menu action opens it in any case.
        dlg()->showCheck();
        QVERIFY(dlg()->isVisible());
    }

    void boxSetsThePreference()
    {
        dlg()->showCheck();
        // init() cleared the preference and showCheck loads it into the box, so this first click
        // checks the box and the later one clears it.
        autoCheckBox()->click();
        QVERIFY(prefs->noCheckExtension());
        // At this call the dialog is still open from showCheck. After hide() the second call is
        // the one that must not bring it back.
        dlg()->autoShowCheck();
        dlg()->hide();
        dlg()->autoShowCheck();
        QVERIFY(dlg()->isHidden());
        autoCheckBox()->click();
        QVERIFY(!prefs->noCheckExtension());
    }

    void installOpensStorePageInThatBrowser()
    {
        KmFakeShell shell;
        KmUrlCatcher catcher;
        RnProductInfo::setChromePath(chromePath);
        dlg()->showCheck();
        QTest::mouseClick(installButton(0), Qt::LeftButton);
        QCOMPARE(shell.calls().size(), 1);
        QCOMPARE(shell.calls().first().program, chromePath);
        // With a stored path the browser is started directly, with the store address as its only
        // argument. The URL catcher stays empty, which shows that the page is not opened twice.
        QCOMPARE(shell.calls().first().arguments, QStringList{RnProductInfo::chromeStoreUrl().toString()});
        QVERIFY(catcher.urls.isEmpty());
        // Without a stored path: the default handler.
        RnProductInfo::setChromePath(QString());
        QTest::mouseClick(installButton(0), Qt::LeftButton);
        QCOMPARE(catcher.urls, QList<QUrl>{RnProductInfo::chromeStoreUrl()});
        QCOMPARE(shell.calls().size(), 1);
        // "Installed" is disabled: nothing opens.
        QTest::mouseClick(installButton(1), Qt::LeftButton);
        QCOMPARE(catcher.urls.size(), 1);
    }

    void refreshFollowsTheBrowsers()
    {
        KmUrlCatcher catcher;
        KmFakeShell shell;
        dlg()->showCheck();
        // Refilling the table may delete the old buttons. QPointer turns null in that case, so the
        // loop further down touches only those still alive.
        QPointer<QPushButton> oldChrome = installButton(0);
        QPointer<QPushButton> oldEdge = installButton(1);
        // Chrome gets the extension, Edge goes, Brave comes.
        installExtension(QStringLiteral("google-chrome"), RnProductInfo::chromeExtensionId());
        removeBrowser(QStringLiteral("Microsoft Edge"));
        addBrowser(QStringLiteral("Brave"));
        QTest::mouseClick(refreshButton(), Qt::LeftButton);
        // Rows keep detection order, so Brave moves into row 1 where Edge was. A handler that
        // still relied on old row numbers would now act for the wrong browser.
        QCOMPARE(rows(), (QList<Row>{{" Chrome", "Installed", false}, {" Brave", "Install", true}}));
        // The buttons of the earlier rows answer with nothing.
        for (QPushButton *old : {oldChrome.data(), oldEdge.data()})
            if (old)
                emit old->clicked();
        QVERIFY(catcher.urls.isEmpty());
        QVERIFY(shell.calls().isEmpty());
        QTest::mouseClick(installButton(1), Qt::LeftButton);
        // Brave has no extension store address of its own here: its button opens the same page as
        // Chrome's, through the default handler.
        QCOMPARE(catcher.urls, QList<QUrl>{RnProductInfo::chromeStoreUrl()});
    }

    void staleRowAfterOtherDetection()
    {
        // Detection elsewhere rebuilt the list without the row's browser.
        KmUrlCatcher catcher;
        dlg()->showCheck();
        removeBrowser(QStringLiteral("Google Chrome"));
        // The browser list is rebuilt but the table is not, so row 0 still offers "Install" for a
        // browser that is gone. The click has to cope with the missing entry and open nothing.
        RnBrowserItemMgr::instance()->resetValue();
        QTest::mouseClick(installButton(0), Qt::LeftButton);
        QVERIFY(catcher.urls.isEmpty());
    }

    void closingHidesAndKeepsRows()
    {
        dlg()->showCheck();
        QTest::keyClick(dlg(), Qt::Key_Escape);
        // Escape would close an ordinary QDialog; this one must stay open. close() only hides it,
        // and the filled table remains.
        QVERIFY(dlg()->isVisible());
        dlg()->close();
        QVERIFY(dlg()->isHidden());
        QCOMPARE(table()->rowCount(), 2);
    }

    void withoutPreferencesNoRows()
    {
        dlg()->setPreferences(nullptr);
        dlg()->showCheck();
        // Both browsers are installed at this point, so the zero rows come from the missing
        // preferences alone.
        QCOMPARE(table()->rowCount(), 0);
        dlg()->setPreferences(prefs);
    }
};

KM_TEST_MAIN(TestCheckExtension)
#include "tst_checkextension.moc"
