#include "KmDialogScript.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmOddFile.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "KmProgramFiles.h"
#include "KmTestEnv.h"
#include "PagesTestSupport.h"
#include "RnAppListItem.h"
#include "RnAppLockCtr.h"
#include "RnChangeNotifier.h"
#include "RnListView.h"
#include "RnProgramIcon.h"
#include "RnScheduleWndCtr.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>

#include "ui_RnAppListItem.h"

namespace {

QString root()
{
    return KmTest::rootDir();
}

// Creates missing folders and replaces an earlier file of that name, so rows can write the same
// files again.
void writeFile(const QString &path, const QByteArray &content, bool executable)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    f.close();
    // The permissions are set outright in both cases, so a run bit left from an earlier file does
    // not survive.
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        p |= QFile::ExeOwner;
    QVERIFY(f.setPermissions(p));
}

// Builds a launcher with a second group that has its own Name and Exec. A reader that runs on past
// the first group would pick up "Other" and /bin/false.
QString desktopEntry(const QString &name, const QString &exec, const QString &icon = QString())
{
    QByteArray text = "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=" + exec.toUtf8() + "\n";
    if (!icon.isEmpty())
        text += "Icon=" + icon.toUtf8() + "\n";
    text += "[Desktop Action New]\nName=Other\nExec=/bin/false\n";
    return QString::fromUtf8(text);
}

} // namespace

class TestAppLockPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<RnPreferences> m_prefs;
    // Works on m_prefs through a plain pointer, so the page has to be destroyed before the model.
    std::unique_ptr<RnAppLockCtr> m_page;
    // Made once in initTestCase() and kept for all tests; init() only resets it.
    std::unique_ptr<KmSaveWatch> m_watch;
    QString m_bin;    // a folder on PATH
    QString m_elf;    // an ELF program with its run bit
    QString m_script; // a shell script with its run bit

    KmMonitorItemsMgr *list() { return m_prefs->planManager()->planAtIndex(0)->appItemsMgrCfg().blackItemsMgr(); }
    RnListView *view() { return m_page->listView(); }
    QStringList paths()
    {
        QStringList out;
        for (KmMonitorItem *item : list()->items())
            out << item->path();
        return out;
    }
    QStringList names()
    {
        QStringList out;
        for (KmMonitorItem *item : list()->items())
            out << item->name();
        return out;
    }
    RnAppListItem *tile(int i) { return static_cast<RnAppListItem *>(view()->cells().at(i)); }
    QPoint centre(int i) { return view()->cells().at(i)->geometry().center(); }
    // The texts of the boxes the add showed.
    QStringList add(const QString &path)
    {
        KmDialogScript dialogs;
        dialogs.chooseFile(path);
        m_page->addButtonClickAction();
        return dialogs.messages();
    }
    void addPrograms(int n)
    {
        for (int i = 0; i < n; ++i) {
            const QString p = root() + QStringLiteral("/progs/p%1").arg(i, 2, 10, QLatin1Char('0'));
            writeFile(p, "#!/bin/sh\n", true);
            m_page->addMonitorItem(QUrl::fromLocalFile(p));
        }
        view()->reloadData();
    }

private slots:
    void initTestCase()
    {
        m_watch = std::make_unique<KmSaveWatch>();
        m_bin = root() + QStringLiteral("/bin");
        QDir().mkpath(m_bin);
        qputenv("PATH", (m_bin + QStringLiteral(":/usr/bin:/bin")).toLocal8Bit());
        m_elf = m_bin + QStringLiteral("/elftool");
        QVERIFY(QFile::copy(KmTest::binaryPath(QStringLiteral("km_sleeper")), m_elf));
        m_script = m_bin + QStringLiteral("/scripttool");
        writeFile(m_script, "#!/bin/sh\nexit 0\n", true);
        QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    }
    void init()
    {
        m_prefs = std::make_unique<RnPreferences>(false);
        RnChangeNotifier::setPreferences(m_prefs.get());
        m_page = std::make_unique<RnAppLockCtr>();
        m_page->resize(780, 500);
        m_page->show();
        m_page->setPreferences(m_prefs.get());
        m_watch->reset();
    }
    void cleanup()
    {
        m_page.reset();
        RnChangeNotifier::setPreferences(nullptr);
        m_prefs.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void emptyThenFirstProgram()
    {
        QCOMPARE(m_page->objectName(), QStringLiteral("RnAppLockCtrClass"));
        // An empty list has no add tile either; the view offers a button of its own, which is
        // clicked below.
        QCOMPARE(view()->count(), 0);
        QVERIFY(m_page->acceptDrops());
        KmDialogScript dialogs;
        dialogs.chooseFile(m_elf);
        // The object name is spelled with three t's, and the lookup needs it exactly so.
        QTest::mouseClick(view()->findChild<QPushButton *>(QStringLiteral("addButtton")), Qt::LeftButton);
        // The dialog: the product's caption, at the desktop folder, programs
        // and launchers or all files.
        QCOMPARE(dialogs.requests().size(), 1);
        const RnDialogSeam::Request &r = dialogs.requests().at(0);
        QCOMPARE(r.kind, RnDialogSeam::Kind::OpenFile);
        QCOMPARE(r.title, QStringLiteral("Varnel Corvanta"));
        QCOMPARE(r.dirOrName, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
        QVERIFY2(r.filter.startsWith(QStringLiteral("Programs and launchers (*.desktop *.exe")), qPrintable(r.filter));
        QVERIFY(r.filter.endsWith(QStringLiteral(";;All files (*)")));
        QCOMPARE(paths(), QStringList{m_elf});
        // The program and the add tile, which appears together with the first program.
        QCOMPARE(view()->count(), 2);
        QVERIFY(tile(0)->monitorItem());
        QVERIFY(!tile(1)->monitorItem());
        // Keeps the add tile out of the selection, and so out of what the Delete key removes.
        QVERIFY(!tile(1)->isSelectable());
        QVERIFY(tile(1)->ui->lableImage->isHidden() && !tile(1)->ui->addButton->isHidden());
        QCOMPARE(tile(0)->ui->label->text(), QStringLiteral("elftool"));
        QVERIFY(m_watch->saved()); // saved and announced at once
        QCOMPARE(m_watch->sentType(), int(RnMessageDataChange));
        // Loads the file into a second model, which shows that the program itself was written and
        // not just that a file exists.
        RnPreferences reread(false);
        QVERIFY(reread.loadPreferencesFromFile(KmSaveWatch::configPath()));
        QCOMPARE(reread.planManager()->planAtIndex(0)->appItemsMgrCfg().blackItemsMgr()->countOfItems(), 1);

        // The next dialog starts at the file chosen last; cancelling changes nothing.
        dialogs.clear();
        // The first addition left a settings file, so it has to go before "not saved" can mean
        // anything.
        m_watch->reset();
        m_page->addButtonClickAction();
        QCOMPARE(dialogs.requests().at(0).dirOrName, m_elf);
        QVERIFY(!m_watch->saved());
        QCOMPARE(paths().size(), 1);
    }

    void addByDialog_data()
    {
        QTest::addColumn<QString>("chosen");   // relative to the test root
        QTest::addColumn<QString>("program");  // expected path, empty: nothing added
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused"); // a box says why nothing is added
        const QString b = QStringLiteral("/bin/");
        QTest::newRow("program file") << "bin/elftool" << b + "elftool" << "elftool" << false;
        QTest::newRow("script with run bit") << "bin/scripttool" << b + "scripttool" << "scripttool" << false;
        QTest::newRow("link to a program") << "links/My Tool.v2" << b + "elftool" << "My Tool" << false;
        QTest::newRow("link to a link") << "links/twice" << b + "elftool" << "twice" << false;
        QTest::newRow("link with missing target") << "links/dangling" << "" << "" << false;
        QTest::newRow("text file") << "files/notes.txt" << "" << "" << false;
        QTest::newRow("ELF without run bit") << "files/norun" << "" << "" << false;
        QTest::newRow("capital suffix") << "files/SETUP.EXE" << "/files/SETUP.EXE" << "SETUP.EXE" << false;
        QTest::newRow("desktop entry on PATH") << "apps/tool.desktop" << b + "scripttool" << "Script Tool" << false;
        QTest::newRow("desktop entry with env") << "apps/env.desktop" << b + "elftool" << "Env Tool" << false;
        QTest::newRow("desktop entry by link") << "links/entry" << b + "scripttool" << "Script Tool" << false;
        QTest::newRow("sandbox launcher") << "apps/sandbox.desktop" << "" << "" << true;
        QTest::newRow("shell launcher") << "apps/shell.desktop" << "" << "" << true;
        QTest::newRow("interpreter") << "apps/python.desktop" << "" << "" << true;
        QTest::newRow("missing program") << "apps/missing.desktop" << "" << "" << false;
        QTest::newRow("not an application") << "apps/link.desktop" << "" << "" << false;
        // Wrappers that run a program of their arguments lock that program;
        // the others are refused as launchers are.
        const QString e = b + QStringLiteral("elftool");
        QTest::newRow("timeout") << "apps/w-timeout.desktop" << e << "Wrapped" << false;
        QTest::newRow("stdbuf") << "apps/w-stdbuf.desktop" << e << "Wrapped" << false;
        QTest::newRow("taskset") << "apps/w-taskset.desktop" << e << "Wrapped" << false;
        QTest::newRow("taskset cpu list") << "apps/w-taskset-c.desktop" << e << "Wrapped" << false;
        QTest::newRow("strace") << "apps/w-strace.desktop" << e << "Wrapped" << false;
        QTest::newRow("xargs") << "apps/w-xargs.desktop" << e << "Wrapped" << false;
        QTest::newRow("nice") << "apps/w-nice.desktop" << e << "Wrapped" << false;
        QTest::newRow("ionice") << "apps/w-ionice.desktop" << e << "Wrapped" << false;
        QTest::newRow("env and nice") << "apps/w-env-nice.desktop" << e << "Wrapped" << false;
        QTest::newRow("xterm -e") << "apps/w-xterm.desktop" << e << "Wrapped" << false;
        QTest::newRow("loader") << "apps/w-loader.desktop" << e << "Wrapped" << false;
        QTest::newRow("script") << "apps/w-script.desktop" << "" << "" << true;
        QTest::newRow("strace attach") << "apps/w-strace-p.desktop" << "" << "" << true;
        QTest::newRow("timeout without program") << "apps/w-timeout-bare.desktop" << "" << "" << true;
        QTest::newRow("loader listing") << "apps/w-loader-list.desktop" << "" << "" << true;
    }

    void addByDialog()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, program);
        QFETCH(QString, name);
        QFETCH(bool, refused);
        const QString r = root() + QLatin1Char('/');
        QDir().mkpath(r + QStringLiteral("links"));
        QFile::link(m_elf, r + QStringLiteral("links/My Tool.v2"));
        QFile::link(r + QStringLiteral("links/My Tool.v2"), r + QStringLiteral("links/twice"));
        QFile::link(r + QStringLiteral("gone"), r + QStringLiteral("links/dangling"));
        QFile::link(r + QStringLiteral("apps/tool.desktop"), r + QStringLiteral("links/entry"));
        writeFile(r + QStringLiteral("files/notes.txt"), "text", false);
        QFile::remove(r + QStringLiteral("files/norun"));
        QFile::copy(m_elf, r + QStringLiteral("files/norun"));
        QFile(r + QStringLiteral("files/norun")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        writeFile(r + QStringLiteral("files/SETUP.EXE"), "MZ", false);
        const auto entry = [&](const QString &file, const QString &text) {
            writeFile(r + QStringLiteral("apps/") + file, text.toUtf8(), false);
        };
        entry(QStringLiteral("tool.desktop"), desktopEntry(QStringLiteral("Script Tool"), QStringLiteral("scripttool %U")));
        entry(QStringLiteral("env.desktop"),
              desktopEntry(QStringLiteral("Env Tool"), QStringLiteral("env LANG=C GDK_SCALE=2 \"%1\" --x %f").arg(m_elf)));
        entry(QStringLiteral("sandbox.desktop"),
              desktopEntry(QStringLiteral("Boxed"), QStringLiteral("flatpak run org.example.Tool")));
        entry(QStringLiteral("shell.desktop"), desktopEntry(QStringLiteral("Shell"), QStringLiteral("sh -c \"elftool\"")));
        entry(QStringLiteral("python.desktop"), desktopEntry(QStringLiteral("Py"), QStringLiteral("python3 -m tool")));
        entry(QStringLiteral("missing.desktop"), desktopEntry(QStringLiteral("Gone"), QStringLiteral("no-such-tool")));
        entry(QStringLiteral("link.desktop"),
              QStringLiteral("[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.org\nExec=elftool\n"));
        const QStringList loaders = QDir(QStringLiteral("/lib64")).entryList({QStringLiteral("ld-linux*.so*")});
        const QString loader = loaders.isEmpty() ? QStringLiteral("/lib64/ld-linux.so.2") : "/lib64/" + loaders.first();
        const QHash<QString, QString> wrapped = {
            {QStringLiteral("w-timeout"), QStringLiteral("timeout -s KILL 5m elftool %F")},
            {QStringLiteral("w-stdbuf"), QStringLiteral("stdbuf -oL -e 0 elftool")},
            {QStringLiteral("w-taskset"), QStringLiteral("taskset 0x3 elftool")},
            {QStringLiteral("w-taskset-c"), QStringLiteral("taskset -a -c 0,1 elftool")},
            {QStringLiteral("w-strace"), QStringLiteral("strace -f -o /tmp/trace elftool -x")},
            {QStringLiteral("w-xargs"), QStringLiteral("xargs -0 -n 1 elftool")},
            {QStringLiteral("w-nice"), QStringLiteral("nice -n 10 elftool")},
            {QStringLiteral("w-ionice"), QStringLiteral("/usr/bin/ionice -c 3 elftool")},
            {QStringLiteral("w-env-nice"), QStringLiteral("env LANG=C nice -5 \"%1\"").arg(m_elf)},
            {QStringLiteral("w-xterm"), QStringLiteral("xterm -T Tool -e elftool --flag")},
            {QStringLiteral("w-loader"), QStringLiteral("%1 --inhibit-cache %2 -digital").arg(loader, m_elf)},
            {QStringLiteral("w-script"), QStringLiteral("script -q -c elftool /dev/null")},
            {QStringLiteral("w-strace-p"), QStringLiteral("strace -p 1")},
            {QStringLiteral("w-timeout-bare"), QStringLiteral("timeout 5")},
            {QStringLiteral("w-loader-list"), QStringLiteral("%1 --list %2").arg(loader, m_elf)},
        };
        for (auto it = wrapped.cbegin(); it != wrapped.cend(); ++it)
            entry(it.key() + QStringLiteral(".desktop"), desktopEntry(QStringLiteral("Wrapped"), it.value()));
        if (chosen.contains(QLatin1String("loader")) && loaders.isEmpty())
            QSKIP("no dynamic loader in /lib64");

        const QString why = refused ? QStringLiteral("%1 starts other programs (a shell, a sandbox, an interpreter or "
                                                     "an opener). Locking it would lock everything it starts, so it "
                                                     "is not added.")
                                          .arg(QFileInfo(chosen).fileName())
                                    : QString();
        QCOMPARE(add(r + chosen), refused ? QStringList{why} : QStringList{});
        QCOMPARE(view()->count(), program.isEmpty() ? 0 : 2); // reloaded either way
        if (program.isEmpty()) {
            QVERIFY(paths().isEmpty());
            QVERIFY(!m_watch->saved());
            return;
        }
        QCOMPARE(paths(), QStringList{QFileInfo(root() + program).canonicalFilePath()});
        QCOMPARE(names(), QStringList{name});
        // The same program again is not listed twice, and the user is told.
        m_watch->reset();
        QCOMPARE(add(r + chosen), QStringList{QStringLiteral("%1 is already in the list.").arg(name)});
        QCOMPARE(paths().size(), 1);
        QVERIFY(!m_watch->saved());
    }

    // A launcher picked in the open dialog that is no file is refused at once.
    void launcherThatIsNoFileIsRefusedAtOnce_data() { KmTest::addOddFileRows(); }
    void launcherThatIsNoFileIsRefusedAtOnce()
    {
        QFETCH(int, kind);
        const QString path = QDir(KmTest::rootDir()).filePath(QStringLiteral("odd/tool.desktop"));
        QVERIFY(KmTest::makeOddFile(path, KmTest::OddFile(kind)));
        bool read = true;
        QVERIFY(KmTest::returnsPromptly(
            [&] {
                KmPlatform::DesktopEntry entry;
                read = KmPlatform::readDesktopEntry(path, entry);
            },
            path));
        QVERIFY(!read);
    }

    void dragAndDrop()
    {
        const QString text = root() + QStringLiteral("/drop/readme.txt");
        writeFile(text, "hello", false);
        const auto drag = [&](const QList<QUrl> &urls) {
            QMimeData data;
            data.setUrls(urls);
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(m_page.get(), &enter);
            return enter.isAccepted() && enter.dropAction() == Qt::LinkAction;
        };
        QVERIFY(!drag({QUrl::fromLocalFile(text)}));
        QVERIFY(!drag({QUrl(QStringLiteral("https://example.org/tool"))}));
        const QList<QUrl> mixed{QUrl::fromLocalFile(text), QUrl::fromLocalFile(m_script), QUrl::fromLocalFile(m_elf)};
        QVERIFY(drag(mixed));

        QMimeData data;
        data.setUrls(mixed);
        QDropEvent drop(QPointF(10, 10), Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
        const quint32 before = mailboxSequence();
        QCoreApplication::sendEvent(m_page.get(), &drop);
        QCOMPARE(paths(), (QStringList{m_elf, m_script}));
        QCOMPARE(view()->count(), 3);
        QVERIFY(m_watch->saved());
        // One save and one message for the whole drop.
        QCOMPARE(mailboxSequence(), before + 1);
        QCOMPARE(m_watch->sentType(), int(RnMessageDataChange));

        // A refused launcher and a listed program are taken and told about, in one box.
        const QString shell = root() + QStringLiteral("/drop/Shell.desktop");
        writeFile(shell, desktopEntry(QStringLiteral("Shell"), QStringLiteral("bash -l")).toUtf8(), false);
        QVERIFY(drag({QUrl::fromLocalFile(shell)}));
        KmDialogScript dialogs;
        QMimeData again;
        again.setUrls({QUrl::fromLocalFile(shell), QUrl::fromLocalFile(m_elf)});
        QDropEvent second(QPointF(10, 10), Qt::LinkAction, &again, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_page.get(), &second);
        QCOMPARE(paths(), (QStringList{m_elf, m_script}));
        QCOMPARE(dialogs.messages(),
                 QStringList{QStringLiteral("Shell.desktop starts other programs (a shell, a sandbox, an interpreter "
                                            "or an opener). Locking it would lock everything it starts, so it is not "
                                            "added.\nelftool is already in the list.")});
    }

    void deleteByButtonKeepsOtherSelection()
    {
        // Seven programs at 0 to 6 and the add tile at 7.
        addPrograms(7);
        view()->selectSingle(1);
        view()->toggleSelection(4);
        view()->toggleSelection(6);
        const QString gone = list()->itemAtIndex(4)->path();
        // A QPointer becomes null once its object is deleted, which makes the moment of deletion
        // visible.
        QPointer<RnListViewItem> lastCell = view()->cells().last();
        QVERIFY(!tile(4)->ui->deleteBtn->isHidden());
        QTest::mouseClick(tile(4)->ui->deleteBtn, Qt::LeftButton);
        // Of the selected 1, 4 and 6 only row 4 is removed. Row 1 stays and row 6 moves up to 5.
        QCOMPARE(view()->selectedIndexes(), (QList<int>{1, 5}));
        QVERIFY(!paths().contains(gone));
        QCOMPARE(paths().size(), 6);
        QVERIFY(tile(5)->isSelected() && tile(1)->isSelected() && !tile(4)->isSelected());
        QVERIFY(m_watch->saved());
        // The click is still being handled inside a tile when the list shrinks, so the cell is
        // released with deleteLater() and lives until the deferred deletions are run below.
        QVERIFY(lastCell); // the surplus cell goes after the click
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!lastCell);
    }

    void deleteKey()
    {
        addPrograms(4);
        // Nothing selected: nothing removed, nothing saved.
        QTest::keyClick(view(), Qt::Key_Delete);
        QCOMPARE(paths().size(), 4);
        QVERIFY(!m_watch->saved());
        view()->selectSingle(0);
        view()->toggleSelection(2);
        // Index 4 is the add tile behind the programs 0 to 3.
        view()->toggleSelection(4); // the add tile never joins
        QCOMPARE(view()->selectedIndexes(), (QList<int>{0, 2}));
        QTest::keyClick(view(), Qt::Key_Delete);
        // Rows 0 and 2 go in one key press. Removing 0 first without adjusting the second index
        // would take p03 and leave p02.
        QCOMPARE(names(), (QStringList{QStringLiteral("p01"), QStringLiteral("p03")}));
        QVERIFY(view()->selectedIndexes().isEmpty());
        QVERIFY(m_watch->saved());
        // The last tile's own delete button.
        view()->selectSingle(1);
        // The delete button is hidden on tiles that are not selected, hence the selection before
        // each click.
        QTest::mouseClick(tile(1)->ui->deleteBtn, Qt::LeftButton);
        view()->selectSingle(0);
        QTest::mouseClick(tile(0)->ui->deleteBtn, Qt::LeftButton);
        QVERIFY(paths().isEmpty());
        // With the last program the add tile goes as well, so the count falls from 2 to 0 and not
        // to 1.
        QCOMPARE(view()->count(), 0);
    }

    void clicksOnTiles()
    {
        addPrograms(3);
        QWidget *canvas = view()->content();
        // Sent to the canvas, so the view has to find the tile from the position.
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, centre(1));
        QCOMPARE(view()->selectedIndexes(), QList<int>{1});
        QVERIFY(!tile(1)->ui->deleteBtn->isHidden() && !tile(1)->ui->scheduleBtn->isHidden());
        QVERIFY(tile(0)->ui->deleteBtn->isHidden());
        // Over a tile (the release goes through the tile to the canvas).
        QTest::mouseClick(tile(2), Qt::RightButton, Qt::NoModifier, QPoint(70, 60));
        // A right click on tile 2 leaves the selection on tile 1.
        QCOMPARE(view()->selectedIndexes(), QList<int>{1});
        QTest::mouseClick(tile(2), Qt::LeftButton, Qt::ControlModifier, QPoint(70, 60));
        // With Ctrl held, tile 2 joins the selection and does not replace it.
        QCOMPARE(view()->selectedIndexes(), (QList<int>{1, 2}));

        // The schedule button opens the tile's own schedule.
        QTest::mouseClick(tile(2)->ui->scheduleBtn, Qt::LeftButton);
        RnScheduleWndCtr &w = m_page->scheduleWindow();
        QVERIFY(w.isVisible());
        // The window works on the model's own item and not on a copy.
        QCOMPARE(w.monitorItem(), list()->itemAtIndex(2));
        // The item has no schedule of its own yet, so the plan's regular schedule is shown.
        QCOMPARE(w.scheduleGroup(), &m_prefs->planManager()->planAtIndex(0)->regularSchedule());
        QCOMPARE(w.windowTitle(), QStringLiteral("p02 Schedule"));
        // Opening the window alone must not write the settings.
        QVERIFY(!m_watch->saved());
        w.hide();
        list()->itemAtIndex(2)->setUseSelfSchedule(true);
        // The flag is changed directly in the model, so the tile shows the other icon only after a
        // reload.
        view()->reloadData();
        QCOMPARE(tile(2)->ui->scheduleBtn->icon().pixmap(14, 14).toImage(),
                 QIcon(QStringLiteral(":/Corvanta/Resource/Main/scheduleUse1x.png")).pixmap(14, 14).toImage());
    }

    void longNamesElided()
    {
        const QString path = root() + QStringLiteral("/progs/a-program-with-a-really-long-file-name-indeed");
        writeFile(path, "#!/bin/sh\n", true);
        m_page->addMonitorItem(QUrl::fromLocalFile(path));
        view()->reloadData();
        QLabel *label = tile(0)->ui->label;
        // U+2026 is the single ellipsis character, not three dots.
        QVERIFY(label->text().endsWith(QChar(0x2026)));
        // Measured in pixels with the label's own font, since the cut depends on the width and not
        // on a number of characters.
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
        // The tooltip keeps the full name that the label had to shorten.
        QCOMPARE(label->toolTip(), QFileInfo(path).fileName());
    }

    // One lookup for the tiles and the password prompt: the launching
    // entry's icon, else the file type's theme icon, else the default.
    void iconLookup()
    {
        const QString apps = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        const QString image = root() + QStringLiteral("/icons/red.png");
        QDir().mkpath(QFileInfo(image).absolutePath());
        QImage red(48, 48, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(image));
        // Placed in the folder on PATH, because the launcher names it without a path.
        const QString iconic = m_bin + QStringLiteral("/iconictool");
        writeFile(iconic, "#!/bin/sh\n", true);
        writeFile(apps + QStringLiteral("/iconic.desktop"),
                  desktopEntry(QStringLiteral("Iconic"), QStringLiteral("iconictool"), image).toUtf8(), false);

        KmPlatform::DesktopEntry entry;
        // Looks the other way from the dialog tests: from a program's path to the launcher that
        // starts it.
        QVERIFY(KmPlatform::desktopEntryForProgram(iconic, entry));
        QCOMPARE(entry.name, QStringLiteral("Iconic"));
        const QIcon icon = RnProgramIcon::iconForProgram(iconic, QStringLiteral(":/Corvanta/Resource/3.jpeg"));
        // The middle of the icon, so that scaling from 48 to 16 pixels cannot blur the edge into
        // the result.
        QCOMPARE(icon.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));

        const QImage fallback = QIcon(QStringLiteral(":/Corvanta/Resource/3.jpeg")).pixmap(64, 64).toImage();
        // Two null images would compare equal, so the default has to be proved loadable first.
        QVERIFY(!fallback.isNull());
        const QString missing = root() + QStringLiteral("/nothing-here");
        QCOMPARE(RnProgramIcon::iconForProgram(missing, QStringLiteral(":/Corvanta/Resource/3.jpeg")).pixmap(64, 64).toImage(),
                 fallback);
        // Without a default the result is a null icon, which leaves the choice to the caller.
        QVERIFY(RnProgramIcon::iconForProgram(missing, QString()).isNull());

        // The tile shows it.
        m_page->addMonitorItem(QUrl::fromLocalFile(iconic));
        view()->reloadData();
        // The tile chooses the size of the picture, so the middle is worked out from the pixmap
        // itself.
        const QPixmap shown = tile(0)->ui->lableImage->pixmap();
        QCOMPARE(shown.toImage().pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
    }

    // A list changed beside the page (another window, an import) is shown
    // anew by the next reload: every tile bound to the program at its place
    // in key order, the Delete key removing the programs shown there.
    void listChangedBesideThePage()
    {
        addPrograms(3);
        writeFile(root() + QStringLiteral("/progs/p00a"), "#!/bin/sh\n", true);
        list()->addItem(new KmMonitorItem(QUrl::fromLocalFile(root() + QStringLiteral("/progs/p00a")), nullptr));
        list()->removeItem(list()->items().at(3)); // p02
        view()->reloadData();
        QCOMPARE(view()->count(), 4);
        QStringList shown;
        for (int i = 0; i < 3; ++i)
            shown << tile(i)->monitorItem()->name();
        QCOMPARE(shown, (QStringList{QStringLiteral("p00"), QStringLiteral("p00a"), QStringLiteral("p01")}));
        QVERIFY(!tile(3)->monitorItem());
        view()->selectSingle(1);
        view()->toggleSelection(2);
        QTest::keyClick(view(), Qt::Key_Delete);
        QCOMPARE(names(), QStringList{QStringLiteral("p00")});
        QCOMPARE(tile(0)->monitorItem(), list()->items().at(0));
    }

    // The list of another model after an import.
    void newModel()
    {
        addPrograms(2);
        // Lives on the stack of this test, so the page has to be given another model before the
        // function ends.
        RnPreferences other(false);
        m_page->setPreferences(&other);
        QCOMPARE(view()->count(), 0);
        m_page->setPreferences(m_prefs.get());
        // Back to the first model with its two programs and the add tile; the switch away changed
        // nothing in it.
        QCOMPARE(view()->count(), 3);
        // Null is allowed: the view becomes empty, and the add action returns without even asking
        // for a file.
        m_page->setPreferences(nullptr);
        QCOMPARE(view()->count(), 0);
        KmDialogScript dialogs;
        m_page->addButtonClickAction();
        QVERIFY(dialogs.requests().isEmpty());
    }
};

KM_TEST_MAIN(TestAppLockPage)
#include "tst_applockpage.moc"
