/*
 * Checks which folders and program names KmBrowserPlaces reports for a given environment and
 * folder tree. ScopedEnv sets the variables a case depends on, and the helpers build the expected
 * paths below the home folder and the system root. Expected lists are compared whole, so order and
 * duplicates count as well as content. The files and links made below the home folder are not
 * removed afterwards, and QFile::link() fails on a name already taken, so the tests need a home
 * folder without them.
 */
#include "KmPlatform.h"
#include "KmSystemFolders.h"
#include "KmTestEnv.h"

#include <QDir>
#include <QFile>

using KmPlatform::KmBrowser;
using KmPlatform::KmProgramSource;

namespace {

// Sets environment variables for one scope and puts the old values back.
class ScopedEnv
{
public:
    // A null saved value means the variable was not set before, so it is removed again instead of
    // being left behind empty.
    ~ScopedEnv()
    {
        for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
            if (it.value().isNull())
                qunsetenv(it.key().constData());
            else
                qputenv(it.key().constData(), it.value());
        }
    }
    void set(const char *name, const QString &value)
    {
        // Only the first change of a variable saves its value. A second set() of the same name, as
        // browserFolders() does with XDG_CONFIG_HOME, would otherwise save the test's own value
        // and restore that.
        if (!m_saved.contains(name))
            m_saved.insert(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        // A null string removes the variable, which is how a test asks for the defaults.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toLocal8Bit());
    }

private:
    QMap<QByteArray, QByteArray> m_saved;
};

// Picks the folders of one kind and keeps their order, so the tests can check the order within a
// kind apart from the other kind.
QStringList folders(const QList<KmProgramSource> &sources, KmProgramSource::Kind kind)
{
    QStringList out;
    for (const KmProgramSource &s : sources)
        if (s.kind == kind)
            out << s.folder;
    return out;
}

QString home(const QString &relative)
{
    return QDir(QDir::homePath()).filePath(relative);
}

// Only the standard system folders are expected below the system root. Folders named in PATH or
// XDG_DATA_DIRS are expected as they were given.
QString sysPath(const QString &relative)
{
    return QDir(KmPlatform::systemRoot()).filePath(relative);
}

// Creates the parent folders first, then an empty file; an existing file is emptied. The default
// permissions carry no execute bit, so a program needs them passed in.
bool touch(const QString &path, QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.setPermissions(permissions);
}

} // namespace

class TestBrowserPlaces : public QObject
{
    Q_OBJECT

private slots:
    void programSources();
    void programNames();
    void browserFolders();
};

void TestBrowserPlaces::programSources()
{
    // One object answers in all the blocks below, so it has to look at the environment anew on
    // each call.
    KmPlatform::KmBrowserPlaces &places = KmPlatform::browserPlaces();
    const QString flatpakUser = home(".local/share/flatpak/exports/share/applications");
    const QString flatpakSystem = sysPath("var/lib/flatpak/exports/share/applications");
    {
        // XDG_DATA_DIRS unset: the standard folders below the system root.
        ScopedEnv env;
        env.set("XDG_DATA_DIRS", QString());
        env.set("KM_PROGRAM_PATH", QString());
        // Five entries, two results: the relative and the empty one are dropped, and the last is
        // the first again with a trailing slash. KM_PROGRAM_PATH is unset above because it would
        // take the place of PATH.
        env.set("PATH", "/usr/local/bin:relative/bin::/usr/bin:/usr/local/bin/");
        const QList<KmProgramSource> sources = places.installedProgramSources();
        QCOMPARE(folders(sources, KmProgramSource::DesktopEntries),
                 QStringList({home(".local/share/applications"), sysPath("usr/local/share/applications"),
                              sysPath("usr/share/applications"), flatpakUser, flatpakSystem}));
        // The search path in its order, once each, only absolute folders.
        QCOMPARE(folders(sources, KmProgramSource::Executables), QStringList({"/usr/local/bin", "/usr/bin"}));
        QCOMPARE(sources.first().kind, KmProgramSource::DesktopEntries);
        QCOMPARE(sources.last().kind, KmProgramSource::Executables);
    }
    {
        // A session that lists Flatpak's exports itself names them once.
        ScopedEnv env;
        // path() cuts off "applications", which the code under test appends to each data folder.
        // The trailing slash and the repeated "/opt/share" must not produce second entries.
        env.set("XDG_DATA_DIRS", "/opt/share:" + QFileInfo(flatpakUser).path() + "/:/opt/share");
        // Flatpak's folder for the user moves along with XDG_DATA_HOME. The one under .local/share
        // is still expected, but only because XDG_DATA_DIRS names it, and therefore at that place
        // in the list.
        env.set("XDG_DATA_HOME", home("data"));
        env.set("KM_PROGRAM_PATH", "/tests/bin");
        const QList<KmProgramSource> sources = places.installedProgramSources();
        QCOMPARE(folders(sources, KmProgramSource::DesktopEntries),
                 QStringList({home("data/applications"), "/opt/share/applications", flatpakUser,
                              home("data/flatpak/exports/share/applications"), flatpakSystem}));
        QCOMPARE(folders(sources, KmProgramSource::Executables), QStringList{"/tests/bin"});
    }
    {
        // A folder reached again through a link is read once, under the name seen first.
        ScopedEnv env;
        QVERIFY(QDir().mkpath(home("tools/bin")));
        QVERIFY(QFile::link(home("tools/bin"), home("bin-link")));
        // The link comes first, so its name is kept and the real folder is dropped. "/absent/bin"
        // shows that a folder need not exist to be listed, and that its two spellings still count
        // as one.
        env.set("KM_PROGRAM_PATH", home("bin-link") + ":" + home("tools/bin") + ":/absent/bin:/absent/bin/");
        const QList<KmProgramSource> sources = places.installedProgramSources();
        QCOMPARE(folders(sources, KmProgramSource::Executables), QStringList({home("bin-link"), "/absent/bin"}));
    }
}

void TestBrowserPlaces::programNames()
{
    KmPlatform::KmBrowserPlaces &places = KmPlatform::browserPlaces();
    const QString bin = home("bin");
    const QFile::Permissions exec = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QVERIFY(touch(bin + "/opera", exec));
    QVERIFY(touch(bin + "/brave-browser", exec));
    // Has no execute bit, so it is no program.
    QVERIFY(touch(bin + "/notes.txt"));
    QVERIFY(touch(bin + "/.hidden-tool", exec));      // hidden, as a folder listing hides it
    QVERIFY(QDir().mkpath(bin + "/chromium"));        // a folder is no program
    QVERIFY(QFile::link(bin + "/opera", bin + "/opera-stable")); // a link to a program is one
    // The target "gone" does not exist, so "firefox" must not appear among the names.
    QVERIFY(QFile::link(bin + "/gone", bin + "/firefox"));
    // The names come in sorted order. A link to a program is listed beside its target, unlike
    // linked folders, which programSources() expects only once.
    QCOMPARE(places.installedProgramNames({KmProgramSource::Executables, bin}),
             QStringList({"brave-browser", "opera", "opera-stable"}));

    const QString apps = home("apps");
    QVERIFY(touch(apps + "/kde4/sub.desktop"));
    QFile sub(apps + "/kde4/sub.desktop");
    QVERIFY(sub.open(QIODevice::WriteOnly) && sub.write("[Desktop Entry]\nName=In a sub-folder\n") > 0);
    // Closing writes out the buffered text; without it the entry could still look empty to the
    // code that reads it next.
    sub.close();
    QFile top(apps + "/a.desktop");
    QVERIFY(top.open(QIODevice::WriteOnly) && top.write("[Desktop Entry]\nName=Top\n") > 0);
    top.close();
    QVERIFY(touch(apps + "/readme.txt"));
    // The names come from the Name= lines, not from the file names, and readme.txt is passed over.
    // The entry of the folder itself comes ahead of the one in the sub-folder, so the list is not
    // sorted by name.
    QCOMPARE(places.installedProgramNames({KmProgramSource::DesktopEntries, apps}),
             QStringList({"Top", "In a sub-folder"}));
    QVERIFY(places.installedProgramNames({KmProgramSource::DesktopEntries, home("missing")}).isEmpty());
}

void TestBrowserPlaces::browserFolders()
{
    KmPlatform::KmBrowserPlaces &places = KmPlatform::browserPlaces();
    ScopedEnv env;
    // This test has not created "cfg" yet, so the paths checked next have to come out right
    // without the folders being there.
    env.set("XDG_CONFIG_HOME", home("cfg"));
    QCOMPARE(places.configFolder(KmBrowser::Chrome), home("cfg/google-chrome"));
    QCOMPARE(places.configFolder(KmBrowser::Chromium), home("cfg/chromium"));
    QCOMPARE(places.configFolder(KmBrowser::Edge), home("cfg/microsoft-edge"));
    QCOMPARE(places.configFolder(KmBrowser::Brave), home("cfg/BraveSoftware/Brave-Browser"));
    QCOMPARE(places.configFolder(KmBrowser::Opera), home("cfg/opera"));
    // Firefox has no folder here. Its profiles and native messaging hosts are expected under
    // .mozilla in the home folder, whatever XDG_CONFIG_HOME says.
    QCOMPARE(places.configFolder(KmBrowser::Firefox), QString());
    QCOMPARE(places.nativeMessagingFolder(KmBrowser::Chrome), home("cfg/google-chrome/NativeMessagingHosts"));
    QCOMPARE(places.nativeMessagingFolder(KmBrowser::Brave),
             home("cfg/BraveSoftware/Brave-Browser/NativeMessagingHosts"));
    QCOMPARE(places.nativeMessagingFolder(KmBrowser::Opera), home("cfg/opera/NativeMessagingHosts"));
    QCOMPARE(places.nativeMessagingFolder(KmBrowser::Firefox), home(".mozilla/native-messaging-hosts"));
    QCOMPARE(places.firefoxProfilesFolder(), home(".mozilla/firefox"));

    // "Opera" and "operator" are near misses: only "opera" itself and names that go on with a
    // hyphen count, in exact case. The folders are made out of order to show that the result is
    // sorted.
    for (const char *d : {"opera-developer", "opera", "Opera", "opera-beta", "operator"})
        QVERIFY(QDir().mkpath(home("cfg/") + QString::fromLatin1(d)));
    // The name fits an edition, but this is a file and only folders may be listed.
    QVERIFY(touch(home("cfg/opera-file")));
    QCOMPARE(places.operaEditionFolders(),
             QStringList({home("cfg/opera"), home("cfg/opera-beta"), home("cfg/opera-developer")}));

    env.set("XDG_CONFIG_HOME", "relative/cfg"); // not absolute: the default
    QCOMPARE(places.configFolder(KmBrowser::Edge), home(".config/microsoft-edge"));
}

KM_TEST_MAIN_CORE(TestBrowserPlaces)
#include "tst_browserplaces.moc"
