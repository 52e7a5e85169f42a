#include "IKmLogConfig.h"
#include "KmPlatform.h"
#include "KmScopedService.h"
#include "KmSystemFolders.h"
#include "KmTestEnv.h"
#include "KmUrlCatcher.h"
#include "RnBrowserItemMgr.h"
#include "RnFolderMgr.h"
#include "RnProductInfo.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString home()
{
    return QDir::homePath();
}

QString homePath(const QString &relative)
{
    return QDir(home()).filePath(relative);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The translated name stands after the plain one, so a reader that let the last Name line win
// would report it and fail the detection rows.
QByteArray desktopEntry(const QString &name, const QByteArray &extra = {})
{
    return "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nName[de]=Übersetzt\nExec=x\n" + extra;
}

// The folders the fixtures use, emptied before each case.
QString userApplications()
{
    return homePath(QStringLiteral(".local/share/applications"));
}
QString systemApplications()
{
    return QDir(KmPlatform::systemRoot()).filePath(QStringLiteral("usr/share/applications"));
}
QString flatpakApplications()
{
    return QDir(KmPlatform::systemRoot()).filePath(QStringLiteral("var/lib/flatpak/exports/share/applications"));
}
// Folders 1 and 2 are the ones init() puts on the program search path; a fixture with another
// number would lie outside the search.
QString pathFolder(int n)
{
    return QDir(KmTest::rootDir()).filePath(QStringLiteral("path%1").arg(n));
}

void clearFolder(const QString &path)
{
    // A folder that does not exist counts as removed, so the result needs no check here.
    QDir(path).removeRecursively();
}

void resetBrowserHome()
{
    // Each folder a detection or registration fixture writes to is listed here; a new fixture
    // place has to be added, or its files leak into later cases.
    for (const QString &f : {userApplications(), systemApplications(), flatpakApplications(), pathFolder(1), pathFolder(2),
                             homePath(".config/google-chrome"), homePath(".config/chromium"),
                             homePath(".config/microsoft-edge"), homePath(".config/BraveSoftware"),
                             homePath(".config/opera"), homePath(".config/opera-beta"), homePath(".mozilla")})
        clearFolder(f);
    // These values are stored outside the folders: a running mark alone makes Chrome detected, and
    // a stored path changes how pages are opened.
    RnProductInfo::setChromeRunning(false);
    RnProductInfo::setChromePath(QString());
    RnProductInfo::setEdgePath(QString());
    RnProductInfo::setFirefoxPath(QString());
}

// A fixture: "where:file=Name" for a desktop entry (where: user, system,
// flatpak) or "pathN:name" for an executable in the N-th search folder.
void placeFixture(const QString &spec)
{
    // The first colon parts the place from the rest. With "user:ff.desktop=Mozilla Firefox (x64
    // en-US)" the place is "user", the file "ff.desktop" and the name all that follows the equals
    // sign.
    const qsizetype colon = spec.indexOf(QLatin1Char(':'));
    const QString where = spec.left(colon);
    const QString rest = spec.mid(colon + 1);
    if (where.startsWith(QLatin1String("path"))) {
        // For "path2:opera" the text after the fourth character is "2", so the file becomes opera
        // in the second search folder.
        const QString file = QDir(pathFolder(where.mid(4).toInt())).filePath(rest);
        QVERIFY(writeFile(file, "#!/bin/sh\n"));
        // The owner's execute bit makes the script a program rather than a plain text file.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return;
    }
    const qsizetype eq = rest.indexOf(QLatin1Char('='));
    // A place other than "user" or "system" falls through to the Flatpak folder, a misspelt one
    // included.
    const QString folder = where == QLatin1String("user")     ? userApplications()
                           : where == QLatin1String("system") ? systemApplications()
                                                              : flatpakApplications();
    QVERIFY(writeFile(QDir(folder).filePath(rest.left(eq)), desktopEntry(rest.mid(eq + 1))));
}

// Gives the list's order as text, such as "0,4" for Chrome's type followed by Firefox's; an empty
// list gives an empty string.
QString typesOf(const RnBrowserItemMgr &mgr)
{
    QStringList types;
    for (int i = 0; i < mgr.count(); ++i)
        types << QString::number(mgr.itemAt(i)->browserType());
    return types.join(QLatin1Char(','));
}

// Preferences that record MACs for these extension ids, laid out as the
// Chromium browsers write them.
QByteArray recordingPreferences(const QStringList &ids, const QString &member = QStringLiteral("settings"))
{
    // The ids become the keys and the MAC is the same dummy text for each, since the tests look
    // for an id among the keys. Opera's rows pass "opsettings" as the member that holds them.
    QJsonObject records;
    for (const QString &id : ids)
        records.insert(id, QStringLiteral("0123456789ABCDEF"));
    QJsonObject extensions{{member, records}, {QStringLiteral("ui"), QJsonObject{}}};
    // What the browsers also keep beside the MACs.
    QJsonObject settings{{QStringLiteral("extensions"), QJsonObject{{QStringLiteral("settings"), QJsonObject{}}}},
                         {QStringLiteral("protection"),
                          QJsonObject{{QStringLiteral("macs"), QJsonObject{{QStringLiteral("extensions"), extensions}}},
                                      {QStringLiteral("super_mac"), QStringLiteral("ABCDEF")}}}};
    return QJsonDocument(settings).toJson(QJsonDocument::Compact);
}

// Catches the addresses of one more scheme.
class SchemeCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this slot by its name, so it must stay a slot called "open" that
    // takes a QUrl.
    void open(const QUrl &url) { urls << url; }
};

// Collects the log lines written during its lifetime. The sink holds a pointer to this object, so
// the catcher must stay where it was built, and the destructor takes the sink away before the list
// is destroyed.
class LogCatcher
{
public:
    LogCatcher()
    {
        IKmLogConfig::SetSink([this](const std::string &line) { lines << QString::fromStdString(line); });
    }
    ~LogCatcher() { IKmLogConfig::SetSink({}); }
    QStringList lines;
};

// Counts how many installed-program sources are read, passing every call on.
class CountingPlaces : public KmPlatform::KmBrowserPlaces
{
public:
    // Keeps a reference to the real places, which therefore have to outlive this wrapper.
    explicit CountingPlaces(KmPlatform::KmBrowserPlaces &real) : m_real(real) {}
    QList<KmPlatform::KmProgramSource> installedProgramSources() override { return m_real.installedProgramSources(); }
    QStringList installedProgramNames(const KmPlatform::KmProgramSource &source) override
    {
        // Counts reads of a source's names, not the listing of sources, so the number tells how
        // far a search went before it stopped.
        ++namesRead;
        return m_real.installedProgramNames(source);
    }
    QString configFolder(KmPlatform::KmBrowser b) override { return m_real.configFolder(b); }
    QStringList operaEditionFolders() override { return m_real.operaEditionFolders(); }
    QString firefoxProfilesFolder() override { return m_real.firefoxProfilesFolder(); }
    QString nativeMessagingFolder(KmPlatform::KmBrowser b) override { return m_real.nativeMessagingFolder(b); }
    int namesRead = 0;

private:
    KmPlatform::KmBrowserPlaces &m_real;
};

// A stamp of the entry itself: inode number and the nanosecond part of its change time. Two equal
// stamps are taken to mean that the entry was neither replaced nor touched between the calls.
QByteArray identity(const QString &path)
{
    struct stat st{};
    // lstat does not follow links, so a dangling link still has a stamp; "none" is left for a path
    // with no entry at all.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return "none";
    return QByteArray::number(qulonglong(st.st_ino)) + ':' + QByteArray::number(qlonglong(st.st_ctim.tv_nsec));
}

QString linkTarget(const QString &path)
{
    char buf[4096];
    // readlink adds no terminating zero, so the returned length bounds the text. A plain file or a
    // missing entry gives -1 and thus an empty string.
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buf, sizeof(buf));
    return n < 0 ? QString() : QFile::decodeName(QByteArray(buf, int(n)));
}

QString entryIn(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("com.varnel.corvantahost.json"));
}

} // namespace

class TestBrowserItems : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void detection_data();
    void detection();
    void laterDetectionWins();
    void detectionStopsOnceComplete();
    void desktopEntryNames_data();
    void desktopEntryNames();
    void listAccess();

    void extensionTest_data();
    void extensionTest();
    void damagedPreferencesAreLogged();
    void folderQueries();
    void refreshInstalledStates();

    void registration_data();
    void registration();
    void registrationFailureIsLogged();
    void everyDetectedBrowserRegisteredOnce();

    void openPages();
    void itemMembers();
};

void TestBrowserItems::init()
{
    resetBrowserHome();
    // The two search folders are joined with a colon, in the manner of PATH, so that programs
    // installed on the machine running the tests stay out of the results.
    qputenv("KM_PROGRAM_PATH", (pathFolder(1) + QLatin1Char(':') + pathFolder(2)).toLocal8Bit());
}

void TestBrowserItems::detection_data()
{
    // "types" is compared in the list's own order, while "found" holds the logged names after
    // sorting.
    QTest::addColumn<QStringList>("fixtures");
    QTest::addColumn<bool>("chromeRunning");
    QTest::addColumn<QString>("types");
    QTest::addColumn<QStringList>("found"); // the "Has Install BrowserApp" names, in order

    QTest::newRow("nothing installed") << QStringList() << false << QString() << QStringList();
    // Chromium shares type 0 with Chrome, and the Firefox ESR entry is logged under the plain name
    // Firefox.
    QTest::newRow("Debian packages")
        << QStringList{"system:chromium.desktop=Chromium Web Browser", "system:firefox-esr.desktop=Firefox ESR"} << false
        << "0,4" << QStringList{"Chromium Web Browser", "Firefox"};
    // The expected order 0,1,4,2,3 is that of the finished list and has nothing to do with the
    // order in which the entries are placed.
    QTest::newRow("vendor packages, fixed order")
        << QStringList{"system:opera.desktop=Opera", "system:brave-browser.desktop=Brave Web Browser",
                       "system:firefox.desktop=Firefox", "system:microsoft-edge.desktop=Microsoft Edge",
                       "system:google-chrome.desktop=Google Chrome"}
        << false << "0,1,4,2,3" << QStringList{"Brave Web Browser", "Firefox", "Google Chrome", "Microsoft Edge", "Opera"};
    QTest::newRow("names ignore case") << QStringList{"user:a.desktop=GOOGLE CHROME", "user:b.desktop=microsoft edge"}
                                       << false << "0,1" << QStringList{"Google Chrome", "Microsoft Edge"};
    QTest::newRow("names must be whole")
        << QStringList{"user:beta.desktop=Google Chrome Beta", "user:dev.desktop=Microsoft Edge Dev",
                       "user:gx.desktop=Opera GX"}
        << false << QString() << QStringList();
    // Firefox is matched by a part of the name, but with its capital F; the lower-case program
    // beside it adds nothing, as the next row shows on its own.
    QTest::newRow("Firefox contains, case-sensitive")
        << QStringList{"user:ff.desktop=Mozilla Firefox (x64 en-US)", "path1:firefox"} << false << "4"
        << QStringList{"Firefox"};
    QTest::newRow("lower-case firefox is no Firefox") << QStringList{"path1:firefox", "path1:firefox-esr"} << false
                                                      << QString() << QStringList();
    // Programs are matched by their file name, and brave-browser is logged as found. It comes last
    // because lower-case letters sort after capitals.
    QTest::newRow("executables") << QStringList{"path1:brave-browser", "path2:opera", "path2:chromium"} << false
                                 << "0,2,3" << QStringList{"Chromium", "Opera", "brave-browser"};
    // A hyphenated program name is not the whole name "Google Chrome" or "Microsoft Edge", so
    // these files alone detect nothing.
    QTest::newRow("vendor executables without their entries")
        << QStringList{"path1:google-chrome", "path1:microsoft-edge", "path1:google-chrome-stable", "path1:msedge"}
        << false << QString() << QStringList();
    QTest::newRow("Flatpak exports") << QStringList{"flatpak:org.mozilla.firefox.desktop=Firefox",
                                                    "flatpak:com.brave.Browser.desktop=Brave"}
                                     << false << "4,3" << QStringList{"Brave", "Firefox"};
    // Six entries name two browsers. The user's Chromium settles type 0, so neither the system's
    // Chromium nor Google Chrome is logged or listed again.
    QTest::newRow("several sources name one browser")
        << QStringList{"user:chromium.desktop=Chromium", "system:chromium.desktop=Chromium Web Browser",
                       "system:google-chrome.desktop=Google Chrome", "path1:chromium", "user:o.desktop=Opera",
                       "path2:opera"}
        << false << "0,2" << QStringList{"Chromium", "Opera"};
    // The running mark is enough for a list entry of type 0, but there is no "Has Install
    // BrowserApp" line for it.
    QTest::newRow("Chrome seen running") << QStringList() << true << "0" << QStringList();
    // With Chrome already settled by the mark, its desktop entry is not logged; Opera's still is.
    QTest::newRow("Chrome seen running and installed")
        << QStringList{"system:google-chrome.desktop=Google Chrome", "system:opera.desktop=Opera"} << true << "0,2"
        << QStringList{"Opera"};
}

void TestBrowserItems::detection()
{
    QFETCH(QStringList, fixtures);
    QFETCH(bool, chromeRunning);
    QFETCH(QString, types);
    QFETCH(QStringList, found);

    for (const QString &f : fixtures)
        placeFixture(f);
    RnProductInfo::setChromeRunning(chromeRunning);

    // At once, and with the programs looked through on a worker.
    for (bool background : {false, true}) {
        LogCatcher log;
        RnBrowserItemMgr mgr;
        if (background) {
            mgr.resetValueInBackground();
            QTRY_VERIFY(log.lines.contains(QStringLiteral("End check Extension")));
        } else {
            mgr.resetValue();
        }
        QCOMPARE(typesOf(mgr), types);

        QStringList seen;
        for (const QString &line : log.lines)
            if (line.startsWith(QLatin1String("Has Install BrowserApp ")))
                seen << line.mid(23);
        seen.sort();
        QCOMPARE(seen, found);
        QCOMPARE(log.lines.first(), QStringLiteral("Start check Extension"));
        QCOMPARE(log.lines.last(), QStringLiteral("End check Extension"));
        QCOMPARE(mgr.allInstalled(), mgr.count() == 0); // no extension anywhere
    }
}

// A detection started while one runs on a worker has the newer answer: the
// worker's comes too late and is dropped.
void TestBrowserItems::laterDetectionWins()
{
    placeFixture(QStringLiteral("user:o.desktop=Opera"));
    LogCatcher log;
    RnBrowserItemMgr mgr;
    mgr.resetValueInBackground();
    QVERIFY(QFile::remove(QDir(userApplications()).filePath("o.desktop")));
    placeFixture(QStringLiteral("user:f.desktop=Firefox"));
    mgr.resetValue();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(typesOf(mgr), QStringLiteral("4"));
    QCOMPARE(log.lines.count(QStringLiteral("End check Extension")), 1);

    // A manager gone before the answer comes takes none.
    auto *gone = new RnBrowserItemMgr;
    gone->resetValueInBackground();
    delete gone;
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(log.lines.count(QStringLiteral("End check Extension")), 1);
}

void TestBrowserItems::detectionStopsOnceComplete()
{
    // The five user entries cover all five types, which makes the system's Chromium entry
    // unnecessary to read.
    for (const char *f : {"user:1.desktop=Google Chrome", "user:2.desktop=Microsoft Edge", "user:3.desktop=Brave",
                             "user:4.desktop=Opera", "user:5.desktop=Firefox", "system:6.desktop=Chromium"})
        placeFixture(QString::fromLatin1(f));
    CountingPlaces counting(KmPlatform::browserPlaces());
    // Built after the counting object and so destroyed before it, which keeps the replacement from
    // being in use once the counter is gone.
    KmScopedBrowserPlaces scoped(counting);

    RnBrowserItemMgr mgr;
    mgr.resetValue();
    QCOMPARE(typesOf(mgr), QStringLiteral("0,1,4,2,3"));
    QCOMPARE(counting.namesRead, 1); // the user's entries completed the list

    // The counter is set back so that it covers the second rebuild alone.
    counting.namesRead = 0;
    // Without its Firefox entry the user's folder gives four types, and the search has to go on to
    // further sources, which it reads in vain.
    QVERIFY(QFile::remove(QDir(userApplications()).filePath("5.desktop")));
    mgr.resetValue();
    QCOMPARE(typesOf(mgr), QStringLiteral("0,1,2,3"));
    QVERIFY(counting.namesRead > 1); // still looking for Firefox
}

void TestBrowserItems::desktopEntryNames_data()
{
    QTest::addColumn<QByteArray>("contents");
    // An empty expected name means that the entry must not be listed at all.
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QByteArray("[Desktop Entry]\nName=Opera\n") << "Opera";
    // The untranslated key wins although it comes second, and the blanks around the equals sign
    // and at the line's end are dropped.
    QTest::newRow("translations ignored") << QByteArray("[Desktop Entry]\nName[fr]=Navigateur\nName = Brave Web Browser \n")
                                          << "Brave Web Browser";
    // In desktop entry values a backslash followed by s stands for a space.
    QTest::newRow("escapes") << QByteArray("[Desktop Entry]\nName=Google\\sChrome\n") << "Google Chrome";
    QTest::newRow("other group's name")
        << QByteArray("[Desktop Action new-window]\nName=Opera\n[Desktop Entry]\nName=Chromium\n") << "Chromium";
    // The action's own Name must not fill in for the one lacking in the main group.
    QTest::newRow("action after the entry")
        << QByteArray("[Desktop Entry]\nExec=x\n[Desktop Action new]\nName=New Window\n") << QString();
    QTest::newRow("hidden: deleted") << QByteArray("[Desktop Entry]\nName=Opera\nHidden=true\n") << QString();
    QTest::newRow("no group") << QByteArray("Name=Opera\n") << QString();
    // The literal is split because the hex escape would otherwise swallow the E as a further
    // digit. The explicit length of 16 keeps the embedded zero bytes and ends the text after
    // "Name=Ope".
    QTest::newRow("binary") << QByteArray("\x7f" "ELF\x01\x02\0\0Name=Opera", 16) << QString();
}

void TestBrowserItems::desktopEntryNames()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, name);
    QVERIFY(writeFile(QDir(userApplications()).filePath("entry.desktop"), contents));
    // Asking for a single source keeps the other folders out, so the list can hold this entry's
    // name and nothing more.
    const KmPlatform::KmProgramSource source{KmPlatform::KmProgramSource::DesktopEntries, userApplications()};
    const QStringList names = KmPlatform::browserPlaces().installedProgramNames(source);
    QCOMPARE(names, name.isEmpty() ? QStringList() : QStringList{name});
}

void TestBrowserItems::listAccess()
{
    RnBrowserItemMgr mgr;
    // An empty list counts as all installed, since no item lacks its extension.
    QVERIFY(mgr.allInstalled());
    QCOMPARE(mgr.itemAt(0), nullptr);
    // Appending neither sorts nor rejects duplicates: the list now reads 4,0,0. The two Chrome
    // items differ in their flag, which shows which one a lookup by type returns.
    mgr.appendItem(new RnBrowserItem(RnBrowserFirefox, true));
    mgr.appendItem(new RnBrowserItem(RnBrowserChrome, false));
    mgr.appendItem(new RnBrowserItem(RnBrowserChrome, true));
    QCOMPARE(mgr.count(), 3);
    QCOMPARE(mgr.itemAt(-1), nullptr);
    QCOMPARE(mgr.itemAt(mgr.count()), nullptr);
    QCOMPARE(mgr.itemForType(RnBrowserChrome), mgr.itemAt(1));
    QVERIFY(!mgr.installedFlagFor(RnBrowserChrome)); // the first of its type
    // A type without an item answers false, just as an item without the extension does.
    QVERIFY(!mgr.installedFlagFor(RnBrowserEdge));
    QVERIFY(!mgr.allInstalled());
    // Firefox is installed but has no connected mark. Edge is not in the list, and an absent
    // browser does not count as unconnected.
    QVERIFY(mgr.isExtensionUnconnected(RnBrowserFirefox));
    QVERIFY(!mgr.isExtensionUnconnected(RnBrowserEdge));
    QVERIFY(mgr.hasUnconnectedItem());

    // Sorting also drops repeated types, so 4,0,0 shrinks to 0,4.
    mgr.sortItems();
    QCOMPARE(typesOf(mgr), QStringLiteral("0,4"));
    QCOMPARE(mgr.browserItems().size(), 2);
    // A QPointer turns null when its object is deleted, which proves that the list owns the items
    // it was given and deletes them on clearing.
    QPointer<RnBrowserItem> kept = mgr.itemAt(0);
    mgr.clearItems();
    QCOMPARE(mgr.count(), 0);
    QVERIFY(kept.isNull());
}

void TestBrowserItems::extensionTest_data()
{
    const QString chrome = RnProductInfo::chromeExtensionId();
    const QString edge = RnProductInfo::edgeExtensionId();
    const QString opera = RnProductInfo::operaExtensionId();
    const QString firefox = RnProductInfo::firefoxExtensionId();
    const QByteArray xpi("PK\x03\x04", 4);
    // The leading slash lets the same text follow a profile folder or, for Opera, the edition's
    // folder itself.
    const QString sp = QStringLiteral("/Secure Preferences");

    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("files"); // relative to the home folder
    QTest::addColumn<QList<QByteArray>>("contents");
    QTest::addColumn<QString>("installed"); // the types whose test answers true

    // Turns a yes into the browser's digit and a no into an empty string. As extensionTest() asks
    // all five types, a row also states that the other browsers answer false.
    auto row = [](const char *name, int type, const QStringList &files, const QList<QByteArray> &contents, bool yes) {
        QTest::newRow(name) << type << files << contents << (yes ? QString::number(type) : QString());
    };
    row("Chrome: nothing", 0, {}, {}, false);
    row("Chrome: Default", 0, {".config/google-chrome/Default" + sp}, {recordingPreferences({"other", chrome})}, true);
    // The first profile lacks the id, so the search must go on to the next one instead of stopping
    // at the first readable file.
    row("Chrome: Profile 1", 0,
        {".config/google-chrome/Default" + sp, ".config/google-chrome/Profile 1" + sp},
        {recordingPreferences({"other"}), recordingPreferences({chrome})}, true);
    row("Chrome: Chromium's profile", 0, {".config/chromium/Default" + sp}, {recordingPreferences({chrome})}, true);
    // Secure Preferences exists but holds no macs, and the id is then found in the Preferences
    // file beside it.
    row("Chrome: in Preferences", 0,
        {".config/chromium/Default" + sp, ".config/chromium/Default/Preferences"},
        {"{\"protection\":{\"super_mac\":\"AB\"}}", recordingPreferences({chrome})}, true);
    row("Chrome: another id", 0, {".config/google-chrome/Default" + sp}, {recordingPreferences({edge})}, false);
    // Both keys are pieces of the id, its first eight characters and all but its first; a key must
    // equal the whole id.
    row("Chrome: part of the id", 0, {".config/google-chrome/Default" + sp},
        {recordingPreferences({chrome.left(8), chrome.mid(1)})}, false);
    row("Chrome: empty key", 0, {".config/google-chrome/Default" + sp}, {recordingPreferences({QString()})}, false);
    // The id stands under the plain extension settings while macs is empty, so a mere text search
    // through the file would wrongly answer true.
    row("Chrome: id beyond the MACs", 0, {".config/google-chrome/Default" + sp},
        {"{\"extensions\":{\"settings\":{\"" + chrome.toLatin1() + "\":{}}},\"protection\":{\"macs\":{}}}"}, false);
    // The first profile's JSON breaks off in the middle; that must not end the search before
    // Profile 2.
    row("Chrome: a damaged profile before a good one", 0,
        {".config/google-chrome/Default" + sp, ".config/google-chrome/Profile 2" + sp},
        {"{\"protection\":{\"macs\":", recordingPreferences({chrome})}, true);
    // Here extensions is an array that contains the id, not an object with it as a key, so it does
    // not count.
    row("Chrome: foreign layout", 0, {".config/google-chrome/Default" + sp},
        {"{\"protection\":{\"macs\":{\"extensions\":[\"" + chrome.toLatin1() + "\"]}}}"}, false);
    // The file lies in the browser's own folder rather than in a profile below it, a place that
    // counts for Opera but not for Chrome.
    row("Chrome: profile file elsewhere", 0, {".config/google-chrome" + sp}, {recordingPreferences({chrome})}, false);
    row("Brave: Chrome's id", 3, {".config/BraveSoftware/Brave-Browser/Default" + sp}, {recordingPreferences({chrome})},
        true);
    // Written without the helper because the expected digit is not the row's own type: Brave uses
    // Chrome's id, yet the record in Chrome's folder makes Chrome answer and not Brave.
    QTest::newRow("Brave: only in Chrome") << 3 << QStringList{".config/google-chrome/Default" + sp}
                                          << QList<QByteArray>{recordingPreferences({chrome})} << QStringLiteral("0");
    row("Edge: its id", 1, {".config/microsoft-edge/Profile 3/Preferences"}, {recordingPreferences({edge})}, true);
    row("Edge: Chrome's id", 1, {".config/microsoft-edge/Default" + sp}, {recordingPreferences({chrome})}, false);
    row("Opera: stable edition", 2, {".config/opera" + sp}, {recordingPreferences({opera}, "opsettings")}, true);
    row("Opera: an edition's Default profile", 2, {".config/opera-beta/Default" + sp},
        {recordingPreferences({opera}, "opsettings")}, true);
    // Opera's ids are looked for under opsettings, so the settings member that serves Chrome is
    // ignored here.
    row("Opera: Chromium's member", 2, {".config/opera" + sp}, {recordingPreferences({opera})}, false);
    // "operator" begins with "opera" but is no edition of it, so a bare prefix match on folder
    // names would be too wide.
    row("Opera: another browser's folder", 2, {".config/operator" + sp}, {recordingPreferences({opera}, "opsettings")},
        false);
    const QString profiles = QStringLiteral(".mozilla/firefox/");
    row("Firefox: release profile", 4, {profiles + "ab12.default-release/extensions/" + firefox + ".xpi"}, {xpi}, true);
    // The release profile exists without the add-on, and the add-on in the other profile does not
    // make up for it.
    row("Firefox: only the release profile counts", 4,
        {profiles + "ab12.default-release/prefs.js", profiles + "cd34.default/extensions/" + firefox + ".xpi"},
        {"", xpi}, false);
    // With no release profile present, the folder ending in .default is the one examined.
    row("Firefox: default profile", 4,
        {profiles + "profiles.ini", profiles + "cd34.default/extensions/" + firefox + ".xpi"}, {"", xpi}, true);
    row("Firefox: ESR profile", 4, {profiles + "ef56.default-esr/extensions/" + firefox + ".xpi"}, {xpi}, true);
    // The xpi alone would count; the staged folder with the add-on's id beside it turns the answer
    // to false.
    row("Firefox: staged and xpi", 4,
        {profiles + "ab12.default-release/extensions/" + firefox + ".xpi",
         profiles + "ab12.default-release/extensions/staged/" + firefox + "/manifest.json"},
        {xpi, "{}"}, false);
    // A folder named just "default" is not taken as a profile, although it contains the word.
    row("Firefox: profile named exactly default", 4, {profiles + "default/extensions/" + firefox + ".xpi"}, {xpi},
        false);
    row("Firefox: another add-on", 4, {profiles + "x.default-release/extensions/other@example.xpi"}, {xpi}, false);
    // Writing manifest.json below it makes the .xpi path a folder, and a folder of the right name
    // is not an installed add-on.
    row("Firefox: xpi is a folder", 4, {profiles + "x.default-release/extensions/" + firefox + ".xpi/manifest.json"},
        {"{}"}, false);
}

void TestBrowserItems::extensionTest()
{
    QFETCH(int, type);
    QFETCH(QStringList, files);
    QFETCH(QList<QByteArray>, contents);
    QFETCH(QString, installed);
    // The row's type is kept for reading the table; the loop below asks every type, not this one
    // alone.
    Q_UNUSED(type);
    for (int i = 0; i < files.size(); ++i)
        QVERIFY(writeFile(homePath(files.at(i)), contents.at(i)));
    // Each browser's test looks at its own places only.
    QString answers;
    // Collects the digits of the types that answer true, so a second browser answering by mistake
    // shows up as an extra digit.
    for (int t = 0; t < 5; ++t)
        if (RnBrowserItemMgr::isExtensionInstalled(t))
            answers += QString::number(t);
    QCOMPARE(answers, installed);
    // Types just outside the range 0 to 4 answer false.
    QVERIFY(!RnBrowserItemMgr::isExtensionInstalled(5));
    QVERIFY(!RnBrowserItemMgr::isExtensionInstalled(-1));
}

void TestBrowserItems::damagedPreferencesAreLogged()
{
    const QString file = homePath(".config/microsoft-edge/Default/Secure Preferences");
    QVERIFY(writeFile(file, QByteArray("{\"protection\":\0\0", 16)));
    LogCatcher log;
    QVERIFY(!RnBrowserItemMgr::isEdgeExtensionInstalled());
    QCOMPARE(log.lines.size(), 1);
    QVERIFY2(log.lines.first().startsWith("Damaged browser preferences " + file), qPrintable(log.lines.first()));

    QVERIFY(writeFile(file, "[1,2,3]"));
    QVERIFY(!RnBrowserItemMgr::isEdgeExtensionInstalled());
    QCOMPARE(log.lines.size(), 2);

    // Above the size cap a file is not read, even one that records the id.
    QVERIFY(writeFile(file, recordingPreferences({RnProductInfo::edgeExtensionId()})
                                + QByteArray((64 << 20) + 1, ' ')));
    QVERIFY(!RnBrowserItemMgr::isEdgeExtensionInstalled());
    QCOMPARE(log.lines.size(), 3);
    QVERIFY2(log.lines.last().startsWith("Cannot read browser preferences " + file), qPrintable(log.lines.last()));
    QVERIFY(writeFile(file, recordingPreferences({RnProductInfo::edgeExtensionId()})));
    QVERIFY(RnBrowserItemMgr::isEdgeExtensionInstalled());
}

void TestBrowserItems::folderQueries()
{
    const QString root = homePath("folders");
    QVERIFY(writeFile(root + "/B-release/x", ""));
    QVERIFY(writeFile(root + "/a-release", ""));
    QVERIFY(writeFile(root + "/release/x", ""));
    QVERIFY(writeFile(root + "/staged/id@x/file", ""));
    const RnFolderMgr folder(root);
    // Both B-release and a-release contain the word; comparing without case puts a before B, so
    // the file is returned and not the folder.
    QCOMPARE(folder.findEntryContaining("release"), root + "/a-release"); // files count, names sort ignoring case
    // Sorting ignores case but the search does not, so a capital R finds nothing.
    QCOMPARE(folder.findEntryContaining("Release"), QString());
    QCOMPARE(folder.findEntryContaining("B-release"), QString()); // equal names do not fit
    QVERIFY(folder.hasSubFolder("staged/id@x"));
    QVERIFY(!folder.hasSubFolder("staged/id@y"));
    QVERIFY(folder.containsFile("a-release"));
    // "release" exists as a folder, which containsFile() does not accept.
    QVERIFY(!folder.containsFile("release"));
    QCOMPARE(RnFolderMgr(root + "/missing").findEntryContaining("release"), QString());
    // Even "." is not found below a root that does not exist.
    QVERIFY(!RnFolderMgr(root + "/missing").hasSubFolder("."));

    // No fitting profile: no extensions folder at all, not one at the root.
    QVERIFY(writeFile(homePath(".mozilla/firefox/profiles.ini"), ""));
    QCOMPARE(RnBrowserItemMgr::firefoxExtensionsDir(), QString());
    QVERIFY(QDir().mkpath(homePath(".mozilla/firefox/q.default-release")));
    // The path is returned although the extensions folder itself has not been created; a fitting
    // profile is enough.
    QCOMPARE(RnBrowserItemMgr::firefoxExtensionsDir(), homePath(".mozilla/firefox/q.default-release/extensions"));
}

void TestBrowserItems::refreshInstalledStates()
{
    placeFixture("user:c.desktop=Chromium");
    RnBrowserItemMgr mgr;
    mgr.resetValue();
    QCOMPARE(mgr.count(), 1);
    QVERIFY(!mgr.itemAt(0)->isInstalled());
    QVERIFY(!mgr.allInstalled());
    // The extension appears after the list was built, so the item still holds its old answer until
    // the refresh.
    QVERIFY(writeFile(homePath(".config/chromium/Default/Secure Preferences"),
                      recordingPreferences({RnProductInfo::chromeExtensionId()})));
    RnBrowserItem *item = mgr.itemAt(0);
    mgr.refreshInstalledStates();
    // The refresh changes the flag in place; the item is the same object, so pointers held
    // elsewhere stay valid, unlike after clearItems().
    QCOMPARE(mgr.itemAt(0), item);
    QVERIFY(item->isInstalled());
    QVERIFY(mgr.allInstalled());
}

void TestBrowserItems::registration_data()
{
    QTest::addColumn<QString>("before"); // the entry before the check
    QTest::addColumn<bool>("rewritten");
    // "Has config" says that some entry was there, not that it was right: four of the rows log it
    // and are still rewritten.
    QTest::addColumn<QString>("logged");
    QTest::newRow("missing") << "missing" << true << "No config,Setting Cfg now";
    QTest::newRow("right link") << "right" << false << "Has config";
    QTest::newRow("link elsewhere") << "elsewhere" << true << "Has config";
    // Targets are compared with case, since names differing in case are different files on a
    // case-sensitive file system.
    QTest::newRow("link differing in case") << "case" << true << "Has config";
    QTest::newRow("dangling link") << "dangling" << true << "Has config";
    QTest::newRow("plain file") << "file" << true << "Has config";
}

void TestBrowserItems::registration()
{
    QFETCH(QString, before);
    QFETCH(bool, rewritten);
    QFETCH(QString, logged);

    const QString folder = homePath(".config/microsoft-edge/NativeMessagingHosts");
    const QString manifest = RnBrowserItemMgr::hostManifestPath(RnBrowserEdge);
    QCOMPARE(manifest, KmTest::binaryPath("RnChromeHost.json"));
    const QString entry = entryIn(folder);
    // In the "missing" row even the folder is absent, so the check has to create it before it can
    // place the link.
    if (before != QLatin1String("missing"))
        QVERIFY(QDir().mkpath(folder));
    if (before == QLatin1String("right"))
        QVERIFY(QFile::link(manifest, entry));
    else if (before == QLatin1String("elsewhere"))
        QVERIFY(QFile::link(KmTest::binaryPath("RnChromeHost_Firefox.json"), entry));
    else if (before == QLatin1String("case"))
        QVERIFY(QFile::link(QFileInfo(manifest).path() + "/rnchromehost.json", entry));
    else if (before == QLatin1String("dangling"))
        QVERIFY(QFile::link(homePath("gone/RnChromeHost.json"), entry));
    else if (before == QLatin1String("file"))
        QVERIFY(writeFile(entry, "{\"name\":\"com.varnel.corvantahost\",\"path\":\"/usr/bin/false\"}"));
    // Taken before the check; for the missing entry it is "none", which differs from the stamp of
    // the link made later.
    const QByteArray was = identity(entry);

    LogCatcher log;
    RnBrowserItemMgr::checkHostConfig(folder, manifest);
    // Success is quiet: the log holds one line between the begin and end marks, and a line about
    // failure would break the comparison.
    QCOMPARE(log.lines, QStringList({"[Check " + folder + " Begin]", logged, "[Check " + folder + " End]"}));
    QCOMPARE(identity(entry) != was, rewritten);
    // Whatever stood there before, the entry ends as a link whose text is exactly the manifest's
    // path, including in the row where a plain file was replaced.
    QVERIFY(QFileInfo(entry).isSymLink());
    QCOMPARE(linkTarget(entry), manifest);
    // The browser reads the build's manifest through it.
    QFile read(entry);
    QVERIFY(read.open(QIODevice::ReadOnly));
    QCOMPARE(QJsonDocument::fromJson(read.readAll()).object().value("name").toString(),
             QStringLiteral("com.varnel.corvantahost"));
    // Nothing else is left in the folder.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList{"com.varnel.corvantahost.json"});
}

void TestBrowserItems::registrationFailureIsLogged()
{
    // A folder that cannot be made: a file stands in its way.
    const QString blocked = homePath(".config/BraveSoftware/Brave-Browser");
    // The file takes the name that the folder needs, so neither the folder nor an entry in it can
    // be made.
    QVERIFY(writeFile(blocked + "/NativeMessagingHosts", "not a folder"));
    LogCatcher log;
    RnBrowserItemMgr::checkBraveHostConfig();
    // The failure adds one line to the usual three, and the end mark is still written after it.
    QCOMPARE(log.lines.size(), 4);
    QCOMPARE(log.lines.at(1), QStringLiteral("No config,Setting Cfg now"));
    QVERIFY2(log.lines.at(2).startsWith("Setting Cfg failed " + blocked + "/NativeMessagingHosts/"),
             qPrintable(log.lines.at(2)));

    // An entry that cannot be replaced: a folder of that name.
    const QString chromeFolder = homePath(".config/google-chrome/NativeMessagingHosts");
    // The folder of that name has a folder inside, so it cannot be removed as an empty one; the
    // checks below make sure that its content survives the failed attempt.
    QVERIFY(QDir().mkpath(entryIn(chromeFolder) + "/inside"));
    log.lines.clear();
    RnBrowserItemMgr::checkChromeHostConfig(chromeFolder, RnBrowserItemMgr::hostManifestPath(RnBrowserChrome));
    QCOMPARE(log.lines.size(), 4);
    QCOMPARE(log.lines.at(0), QStringLiteral("[Check Chrome Cfg Begin]"));
    // Chrome's check words its lines differently, with the browser's name in front, and so needs
    // its own comparisons.
    QCOMPARE(log.lines.at(1), QStringLiteral("Chrome Has config"));
    QVERIFY2(log.lines.at(2).startsWith("Chrome Setting config failed " + entryIn(chromeFolder) + ": "),
             qPrintable(log.lines.at(2)));
    QCOMPARE(log.lines.at(3), QStringLiteral("[Check Chrome Cfg End]"));
    QVERIFY(QFileInfo(entryIn(chromeFolder) + "/inside").isDir()); // lost nothing
    // One entry left means that the failed attempt leaves no temporary link or file behind, hidden
    // ones included.
    QCOMPARE(QDir(chromeFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);
}

void TestBrowserItems::everyDetectedBrowserRegisteredOnce()
{
    for (const char *f : {"system:google-chrome.desktop=Google Chrome", "system:microsoft-edge.desktop=Microsoft Edge",
                             "system:brave-browser.desktop=Brave Web Browser", "system:opera.desktop=Opera",
                          "system:firefox-esr.desktop=Firefox ESR"})
        placeFixture(QString::fromLatin1(f));
    const QString chromium = QStringLiteral(".config/chromium/NativeMessagingHosts");
    const QStringList folders{".config/google-chrome/NativeMessagingHosts", chromium,
                              ".config/microsoft-edge/NativeMessagingHosts",
                              ".config/BraveSoftware/Brave-Browser/NativeMessagingHosts",
                              ".config/opera/NativeMessagingHosts", ".mozilla/native-messaging-hosts"};
    LogCatcher log;
    RnBrowserItemMgr mgr;
    mgr.resetValue();
    QCOMPARE(typesOf(mgr), QStringLiteral("0,1,4,2,3"));
    QList<QByteArray> stamps;
    for (const QString &f : folders) {
        const QString entry = entryIn(homePath(f));
        QCOMPARE(linkTarget(entry), RnBrowserItemMgr::hostManifestPath(f.startsWith(".mozilla") ? RnBrowserFirefox
                                                                                                 : RnBrowserChrome));
        stamps << identity(entry);
    }
    // Each browser's link names its own manifest beside the program.
    const QDir programFolder(QCoreApplication::applicationDirPath());
    QCOMPARE(linkTarget(entryIn(homePath(".mozilla/native-messaging-hosts"))),
             programFolder.filePath("RnChromeHost_Firefox.json"));
    for (const QString &f : folders.mid(0, 5))
        QCOMPARE(linkTarget(entryIn(homePath(f))), programFolder.filePath("RnChromeHost.json"));
    // Both of Firefox's checks meet one folder: written by the first only.
    const QString firefox = homePath(".mozilla/native-messaging-hosts");
    QCOMPARE(log.lines.count("[Check " + firefox + " Begin]"), 2);
    const qsizetype first = log.lines.indexOf("[Check " + firefox + " Begin]");
    QCOMPARE(log.lines.at(first + 1), QStringLiteral("No config,Setting Cfg now"));
    QCOMPARE(log.lines.at(first + 4), QStringLiteral("Has config"));
    QCOMPARE(log.lines.count("Chrome NO config, Setting config in now!"), 2); // Chrome's and Chromium's folders

    // The next rebuild finds every entry right and writes none.
    log.lines.clear();
    mgr.resetValue();
    for (int i = 0; i < folders.size(); ++i)
        QCOMPARE(identity(entryIn(homePath(folders.at(i)))), stamps.at(i));
    QCOMPARE(log.lines.count("Chrome Has config"), 2);
    QCOMPARE(log.lines.count("Has config"), 5);
    QVERIFY(!log.lines.join('\n').contains("Setting"));

    // Nothing detected: nothing checked.
    resetBrowserHome();
    log.lines.clear();
    mgr.resetValue();
    QCOMPARE(log.lines, QStringList({"Start check Extension", "End check Extension"}));
}

void TestBrowserItems::openPages()
{
    KmUrlCatcher web;
    SchemeCatcher chromePages;
    QDesktopServices::setUrlHandler("chrome", &chromePages, "open");
    // The handler points to a local object, so it is removed when the function is left, also
    // through a failed check, and before chromePages is destroyed.
    auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler("chrome"); });

    // No stored browser: the default handlers.
    for (int type = 0; type < 5; ++type) {
        RnBrowserItem item(type, false);
        item.openStorePage();
        item.openExtensionsPage();
    }
    // An unknown type opens nothing: the list compared below has exactly one address for each of
    // the five known types.
    RnBrowserItem(7, false).openStorePage();
    // The addresses stand in the order of the types 0 to 4, and Brave, as type 3, is sent to
    // Chrome's store.
    const QList<QUrl> stores{RnProductInfo::chromeStoreUrl(), RnProductInfo::edgeStoreUrl(),
                             RnProductInfo::operaStoreUrl(), RnProductInfo::chromeStoreUrl(),
                             RnProductInfo::firefoxStoreUrl()};
    QCOMPARE(web.urls, stores);
    QVERIFY(stores.at(0).toString().contains(RnProductInfo::chromeExtensionId()));
    QVERIFY(stores.at(1).toString().contains(RnProductInfo::edgeExtensionId()));
    // Of the five calls to openExtensionsPage(), one reaches the chrome scheme, and none adds to
    // the web addresses.
    QCOMPARE(chromePages.urls, QList<QUrl>{RnProductInfo::chromeExtensionsPageUrl()});
    QCOMPARE(chromePages.urls.first().toString(), QStringLiteral("chrome://extensions/"));

    // A stored browser gets the address as its one argument, with no shell between.
    const QString browser = homePath("my browser/chrome");
    // The script stands in for a browser and writes its argument count and first argument. It
    // writes to a temporary name and then renames it, so the wait below never sees a half-written
    // result.
    QVERIFY(writeFile(browser, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.out.tmp\" && mv \"$0.out.tmp\" \"$0.out\"\n"));
    QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The path stored through RnProductInfo is what makes the item start this program instead of
    // using the default handler.
    RnProductInfo::setChromePath(browser);
    // The address holds a space, quotes, a semicolon, backticks and a command substitution that
    // would create the file "pwned" if a shell evaluated it.
    const QString address = QStringLiteral("https://example.test/a b?q=$(touch %1)&x=`id`;'\"").arg(homePath("pwned"));
    RnBrowserItem chrome(RnBrowserChrome, true);
    chrome.openUrlInBrowser(address);
    // The browser runs as a process of its own, so its output is waited for, up to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(browser + ".out"), 20000);
    QFile result(browser + ".out");
    QVERIFY(result.open(QIODevice::ReadOnly));
    // The "1" shows that the address was not split at its space, and the second line that it
    // arrived unchanged.
    QCOMPARE(QString::fromUtf8(result.readAll()), "1\n" + address + "\n");
    QVERIFY(!QFile::exists(homePath("pwned")));
    QCOMPARE(web.urls.size(), 5); // not also the default handler
}

void TestBrowserItems::itemMembers()
{
    // Both lists are indexed by browser type, so their order must follow the type numbers.
    const QStringList names{"Chrome", "Edge", "Opera", "Brave", "Firefox"};
    const QStringList processes{"chrome", "msedge", "opera", "brave", "firefox"};
    for (int type = 0; type < 5; ++type) {
        LogCatcher log;
        // The even types 0, 2 and 4 are built as installed, so both wordings of the constructor's
        // log line are seen.
        RnBrowserItem item(type, type % 2 == 0);
        QCOMPARE(log.lines, QStringList{QStringLiteral("browser(%1) extension has Install:%2")
                                            .arg(type)
                                            .arg(type % 2 == 0 ? "true" : "false")});
        QCOMPARE(item.displayName(), names.at(type));
        QCOMPARE(item.processName(), processes.at(type));
        item.setBrowserPath("/opt/b" + QString::number(type) + "/bin");
        QCOMPARE(item.browserPath(), "/opt/b" + QString::number(type) + "/bin");
    }
    // An unknown type gives empty texts and is never connected, even though it was built as
    // installed.
    RnBrowserItem unknown(9, true);
    QVERIFY(unknown.displayName().isEmpty());
    QVERIFY(unknown.processName().isEmpty());
    QVERIFY(unknown.browserPath().isEmpty());
    QVERIFY(!unknown.isConnected());

    RnBrowserItem edge(RnBrowserEdge, false);
    // Being connected needs both the installed flag and the mark: the mark alone is not enough,
    // and clearing it ends the connection while the flag stays set.
    RnProductInfo::setEdgeConnected(true);
    QVERIFY(!edge.isConnected()); // not installed
    edge.setInstalled(true);
    QVERIFY(edge.isConnected());
    RnProductInfo::setEdgeConnected(false);
    QVERIFY(!edge.isConnected());

    const QString exe = homePath("opt/edge/msedge");
    // The file has to exist, as the last check of this case shows; its content does not matter.
    QVERIFY(writeFile(exe, ""));
    edge.setBrowserPath(exe);
    // Another program in the stored path's folder belongs to the browser, while a folder differing
    // in case does not.
    QVERIFY(edge.pathBelongsToBrowser(homePath("opt/edge/msedge_crashpad")));
    QVERIFY(!edge.pathBelongsToBrowser(homePath("opt/EDGE/msedge")));
    // The folder is still there but the stored program is not, and then even a real file in that
    // folder is refused.
    edge.setBrowserPath(homePath("opt/edge/gone"));
    QVERIFY(!edge.pathBelongsToBrowser(homePath("opt/edge/msedge")));
}

// SchemeCatcher and the test class are declared in this source file with Q_OBJECT, so the
// generated .moc file has to be included after them.
KM_TEST_MAIN(TestBrowserItems)
#include "tst_browseritems.moc"
