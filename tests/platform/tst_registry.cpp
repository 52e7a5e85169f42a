#include "KmOddFile.h"
#include "KmScopedService.h"
#include "KmTestEnv.h"

#include "KmPlatformPaths.h"
#include "KmRegistryHive.h"
#include "KmRegistrySettings.h"
#include "KmRegistryWatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using KmPlatform::openRegistry;

namespace {

const QString kLw = QStringLiteral("HKEY_CURRENT_USER\\Software\\dido\\Lw");
// Values under this key are mirrored as autostart entries, which the last test relies on.
const QString kRun = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");

// Runs the tool as a separate process and returns its trimmed output. A successful "set" prints
// nothing, so callers compare with an empty string; a timeout or a nonzero exit gives "failed: "
// and the error text, which matches none of the expected results.
QString runTool(const QStringList &args)
{
    QProcess p;
    p.start(KmTest::binaryPath(QStringLiteral("km_registry_tool")), args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The desktop reads autostart entries from this folder below the user's configuration directory;
// the file is named after the registry value.
QString autostartFile(const QString &name)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("autostart/") + name + QStringLiteral(".desktop"));
}

// Returns what follows the first "Exec=", still escaped as in the file, so that tests can check
// the escaping itself. A file that cannot be opened gives an empty result.
QByteArray execLine(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("Exec="))
            return line.mid(5);
    return QByteArray();
}

// Runs f as an elevated copy of the program started by user 65534 runs.
QSettings::Status elevated(const std::function<QSettings::Status()> &f)
{
    const QByteArray moved = qgetenv("KM_REGISTRY_ROOT");
    qunsetenv("KM_REGISTRY_ROOT");
    qputenv("PKEXEC_UID", "65534");
    const QSettings::Status status = f();
    qunsetenv("PKEXEC_UID");
    qputenv("KM_REGISTRY_ROOT", moved);
    return status;
}

} // namespace

class TestRegistry : public QObject
{
    Q_OBJECT

private slots:
    // Tells writes of the hive, also after the hive was replaced, and is
    // quiet while nothing is written (reading included).
    void watcherTellsWritesOnly()
    {
        const QString key = QStringLiteral("HKEY_CURRENT_USER\\Software\\WatchProbe");
        // Written before the watcher exists. The spy is not cleared before the first check, so
        // this write must not be reported either.
        openRegistry(key)->setValue(QStringLiteral("v"), 1);
        KmPlatform::KmRegistryWatcher watcher({key});
        QSignalSpy changed(&watcher, &KmPlatform::KmRegistryWatcher::changed);
        QTest::qWait(300);
        openRegistry(key)->value(QStringLiteral("v"));
        QTest::qWait(300);
        QCOMPARE(changed.count(), 0);
        // The values 2 and 3 differ from the stored 1, so both rounds are real changes. The second
        // round shows that the watch outlives the first write, even if that put a new file in
        // place of the old one.
        for (int round = 2; round <= 3; ++round) {
            openRegistry(key)->setValue(QStringLiteral("v"), round);
            QTRY_VERIFY(changed.count() > 0);
            // One write may cause more than one signal. Those arriving in this time are dropped by
            // the clear, and the silence after it is what the round checks.
            QTest::qWait(300);
            changed.clear();
            QTest::qWait(300);
            QCOMPARE(changed.count(), 0);
        }
    }

    // Qt Test calls this before each test function and each data row. The sync puts the empty
    // hives into the files, so that the tool process does not see values left by an earlier test.
    void init()
    {
        for (const QString &hive : {QStringLiteral("HKCU"), QStringLiteral("HKLM")}) {
            auto r = openRegistry(hive);
            r->clear();
            r->sync();
        }
    }

    void keyPathsIgnoreCase_data()
    {
        QTest::addColumn<QString>("writePath");
        QTest::addColumn<QString>("readPath");
        QTest::newRow("upper parts") << kLw << QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\DIDO\\LW");
        // Combines the short hive name, forward slashes, other letter case and a trailing slash;
        // all of it has to lead to the same key.
        QTest::newRow("short hive, slashes") << kLw << QStringLiteral("hkcu/software/Dido/lw/");
        QTest::newRow("machine hive") << QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\X")
                                      << QStringLiteral("HKLM\\software\\policies\\x");
    }
    void keyPathsIgnoreCase()
    {
        QFETCH(QString, writePath);
        QFETCH(QString, readPath);
        openRegistry(writePath)->setValue(QStringLiteral("langK"), QStringLiteral("English"));
        auto reader = openRegistry(readPath);
        QCOMPARE(reader->value(QStringLiteral("langK")).toString(), QStringLiteral("English"));
        // Exactly one name shows that the other spelling found the existing key, and that the
        // value name keeps the case it was written with.
        QCOMPARE(reader->childKeys(), QStringList{QStringLiteral("langK")});
    }

    // Unlike key paths, value names keep their case: "cmct" and "CMCT" are different values.
    void valueNamesExact()
    {
        auto reg = openRegistry(kLw);
        reg->setValue(QStringLiteral("cmct"), true);
        QVERIFY(reg->contains(QStringLiteral("cmct")));
        QVERIFY(!reg->contains(QStringLiteral("CMCT")));
        QVERIFY(!openRegistry(kLw)->value(QStringLiteral("Cmct")).isValid());
    }

    void subKeysListedAndRemoved()
    {
        openRegistry(kLw)->setValue(QStringLiteral("a"), 1);
        openRegistry(kLw + QStringLiteral("\\Sub1"))->setValue(QStringLiteral("x"), 2);
        openRegistry(kLw + QStringLiteral("\\sub2\\Deep"))->setValue(QStringLiteral("y"), 3);
        // Makes the key "Lw2", whose path starts with the text of "Lw" but is not below it. A
        // plain prefix comparison would list or remove it along with "Lw"; the last check of this
        // test expects it to survive.
        openRegistry(kLw + QStringLiteral("2"))->setValue(QStringLiteral("z"), 4);

        // Key names come back in lower case however they were written, so "Lw" is listed as "lw".
        QCOMPARE(openRegistry(QStringLiteral("HKCU\\Software\\dido"))->childGroups(),
                 (QStringList{QStringLiteral("lw"), QStringLiteral("lw2")}));
        auto lw = openRegistry(kLw);
        QCOMPARE(lw->childKeys(), QStringList{QStringLiteral("a")});
        QCOMPARE(lw->childGroups(), (QStringList{QStringLiteral("sub1"), QStringLiteral("sub2")}));
        // Names are relative to the opened key and joined with "/", at any depth.
        QCOMPARE(lw->allKeys(), (QStringList{QStringLiteral("a"), QStringLiteral("sub1/x"),
                                             QStringLiteral("sub2/deep/y")}));

        // Removing a name takes what lies below it; an empty name, the whole key.
        lw->remove(QStringLiteral("sub2"));
        QCOMPARE(lw->allKeys(), (QStringList{QStringLiteral("a"), QStringLiteral("sub1/x")}));
        lw->remove(QString());
        QVERIFY(lw->allKeys().isEmpty());
        QCOMPARE(openRegistry(QStringLiteral("HKCU\\Software\\dido"))->allKeys(),
                 QStringList{QStringLiteral("lw2/z")});
    }

    void hivesAreApart()
    {
        openRegistry(kLw)->setValue(QStringLiteral("v"), 1);
        QVERIFY(!openRegistry(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\dido\\Lw"))->contains(QStringLiteral("v")));
        // An unknown hive and an empty path both give a null result, so a caller with an unchecked
        // path has to test it before use.
        QVERIFY(!openRegistry(QStringLiteral("HKEY_NOWHERE\\Software")));
        QVERIFY(!openRegistry(QString()));
    }

    void typedRoundTrip_data()
    {
        QTest::addColumn<QVariant>("written");
        // The type that a later read gives, which is not always the one written: a bool comes back
        // as text and an unsigned number as a signed one.
        QTest::addColumn<int>("readType");
        QTest::newRow("dword") << QVariant(int(1)) << int(QMetaType::Int);
        // The 32 bits are kept but read as signed, so 0xffffffff comes back as -1.
        QTest::newRow("dword max") << QVariant(uint(0xffffffffu)) << int(QMetaType::Int);
        // 2 to the power of 40 does not fit into 32 bits, so it has to come back as a 64-bit
        // number.
        QTest::newRow("qword") << QVariant(qlonglong(1) << 40) << int(QMetaType::LongLong);
        QTest::newRow("string") << QVariant(QStringLiteral("日本語 \"q\"\n\\")) << int(QMetaType::QString);
        QTest::newRow("digit string stays text") << QVariant(QStringLiteral("0042")) << int(QMetaType::QString);
        QTest::newRow("bool") << QVariant(true) << int(QMetaType::QString);
        QTest::newRow("multi") << QVariant(QStringList{QStringLiteral("a"), QString()}) << int(QMetaType::QStringList);
        // The length is given because the first byte is zero; without it the array would end there
        // and be empty.
        QTest::newRow("binary") << QVariant(QByteArray("\0\1\xff", 3)) << int(QMetaType::QByteArray);
    }
    void typedRoundTrip()
    {
        QFETCH(QVariant, written);
        QFETCH(int, readType);
        {
            auto reg = openRegistry(kLw);
            reg->setValue(QStringLiteral("v"), written);
            // The tool below reads the file, so the value has to be written out first; the status
            // then tells whether that worked.
            reg->sync();
            QCOMPARE(reg->status(), QSettings::NoError);
        }
        // A second process reads the file, so nothing comes from a cache.
        const QString seen = runTool({QStringLiteral("get"), kLw, QStringLiteral("v")});
        // The tool prints the type, a space and the value, as in "int 1"; the part before the
        // first space is the type.
        QCOMPARE(seen.section(QLatin1Char(' '), 0, 0), QString::fromLatin1(QMetaType(readType).name()));
        const QVariant back = openRegistry(kLw)->value(QStringLiteral("v"));
        // This case and the next return early, because the value read back has another type than
        // the one written and the comparison at the end would not fit.
        if (written.typeId() == QMetaType::Bool) {
            QCOMPARE(seen, QStringLiteral("QString true"));
            QCOMPARE(back.toBool(), true);
            return;
        }
        if (written.typeId() == QMetaType::UInt) {
            QCOMPARE(seen, QStringLiteral("int -1"));
            return;
        }
        QCOMPARE(back.typeId(), readType);
        QCOMPARE(back, written);
    }

    void writeOfOtherProcessSeen()
    {
        auto reg = openRegistry(kLw);
        // Reading first gives this object a view of the key without the value, which the write of
        // the other process then makes stale.
        QVERIFY(!reg->contains(QStringLiteral("edct")));
        QCOMPARE(runTool({QStringLiteral("set"), QStringLiteral("hkcu\\software\\DIDO\\lw"),
                          QStringLiteral("edct"), QStringLiteral("bool"), QStringLiteral("true")}),
                 QString());
        QVERIFY(reg->contains(QStringLiteral("edct")));
        QCOMPARE(reg->value(QStringLiteral("edct")).toBool(), true);
        QCOMPARE(runTool({QStringLiteral("set"), kLw, QStringLiteral("n"), QStringLiteral("int"),
                          QStringLiteral("7")}),
                 QString());
        QCOMPARE(reg->value(QStringLiteral("n")).toInt(), 7);
        // And the other way round.
        reg->setValue(QStringLiteral("langK"), QStringLiteral("Français"));
        // Without this the new value might not be in the file yet when the tool reads it.
        reg->sync();
        QCOMPARE(runTool({QStringLiteral("get"), kLw, QStringLiteral("langK")}),
                 QStringLiteral("QString Français"));
    }

    void concurrentWritersLoseNothing()
    {
        QList<QProcess *> writers;
        // Each writer has a prefix of its own, so no writer replaces another's values and each
        // lost one shows in the final count.
        for (const char *prefix : {"a", "b", "c"}) {
            auto *p = new QProcess(this);
            p->start(KmTest::binaryPath(QStringLiteral("km_registry_tool")),
                     {QStringLiteral("fill"), kLw, QString::fromLatin1(prefix), QStringLiteral("40")});
            writers << p;
        }
        auto reg = openRegistry(kLw);
        for (int i = 0; i < 40; ++i) {
            reg->setValue(QStringLiteral("m%1").arg(i), i);
            // Saving after each value makes 40 separate updates that mix with those of the tools.
            // A writer that saved an outdated copy of the hive would wipe out what others had
            // added.
            reg->sync();
        }
        for (QProcess *p : writers) {
            QVERIFY(p->waitForFinished(60000));
            QCOMPARE(p->exitCode(), 0);
        }
        // Three tools and this process write 40 values each, which makes 160.
        QCOMPARE(openRegistry(kLw)->childKeys().size(), 160);
        // The object opened before the loop also has to see what another process wrote.
        QCOMPARE(reg->value(QStringLiteral("b39")).toInt(), 39);
    }

    // Another process changes the file without changing its size, within the
    // same clock tick as our last write (its time stamp is put back to show
    // that); our next read or write must still see the change.
    void sameSizeSameTickChangeSeen_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("read") << QStringLiteral("read");
        QTest::newRow("set") << QStringLiteral("set");
        QTest::newRow("remove") << QStringLiteral("remove");
    }
    void sameSizeSameTickChangeSeen()
    {
        QFETCH(QString, action);
        const QString file = KmPlatform::registryHiveFile(kLw);
        auto reg = openRegistry(kLw);
        reg->setValue(QStringLiteral("langK"), QStringLiteral("English"));
        reg->setValue(QStringLiteral("n"), 1);
        reg->sync();
        // Taken after the sync, so it holds the size and time of our own last write.
        struct stat before = {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &before), 0);

        // "Deutsch" has seven letters like "English", so the file keeps its size.
        QCOMPARE(runTool({QStringLiteral("set"), kLw, QStringLiteral("langK"), QStringLiteral("string"),
                          QStringLiteral("Deutsch")}),
                 QString());
        // Access and modification time go back to the nanosecond. Neither the size nor the
        // modification time now tells that the file has changed.
        const timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
        // Makes sure that the setup holds: with another size the test would prove less than it
        // claims.
        QCOMPARE(QFileInfo(file).size(), qint64(before.st_size));

        if (action == QLatin1String("read")) {
            QCOMPARE(reg->value(QStringLiteral("langK")).toString(), QStringLiteral("Deutsch"));
            QCOMPARE(reg->childKeys(), (QStringList{QStringLiteral("langK"), QStringLiteral("n")}));
            return;
        }
        // Either action touches only "n". Saving must take over the other process's "Deutsch" and
        // not put the older "English" back.
        if (action == QLatin1String("set"))
            reg->setValue(QStringLiteral("n"), 2);
        else
            reg->remove(QStringLiteral("n"));
        reg->sync();
        QCOMPARE(runTool({QStringLiteral("get"), kLw, QStringLiteral("langK")}), QStringLiteral("QString Deutsch"));
        QCOMPARE(runTool({QStringLiteral("get"), kLw, QStringLiteral("n")}),
                 action == QLatin1String("set") ? QStringLiteral("int 2") : QStringLiteral("invalid"));
        QCOMPARE(reg->value(QStringLiteral("langK")).toString(), QStringLiteral("Deutsch"));
    }

    void writabilityOverride()
    {
        // Both objects are opened before the restriction starts, so the checks show that it also
        // applies to keys already open, and that it ends with the scope.
        auto policies = openRegistry(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Chromium"));
        auto lw = openRegistry(kLw);
        QVERIFY(policies->isWritable());
        {
            // Given in short form and lower case, it still covers the Chromium key below it.
            // "PoliciesX" stays writable, because the match ends at a whole key name.
            KmScopedReadOnlyRegistryKeys readOnly({QStringLiteral("hklm\\software\\policies")});
            QVERIFY(!policies->isWritable());
            QVERIFY(lw->isWritable());
            QVERIFY(openRegistry(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\PoliciesX"))->isWritable());
            // A write to a read-only key is dropped; the key opened anew must not hold the value.
            policies->setValue(QStringLiteral("IncognitoModeAvailability"), 1);
            QVERIFY(!openRegistry(QStringLiteral("HKLM\\SOFTWARE\\Policies\\Chromium"))
                         ->contains(QStringLiteral("IncognitoModeAvailability")));
        }
        QVERIFY(policies->isWritable());

        // A bare hive name covers what lies below it. The variable takes effect on an open object
        // at once, and so does its removal.
        qputenv("KM_REGISTRY_READONLY", "HKEY_CURRENT_USER");
        QVERIFY(!lw->isWritable());
        qunsetenv("KM_REGISTRY_READONLY");
        QVERIFY(lw->isWritable());
    }

    void folderIsPrivate()
    {
        auto reg = openRegistry(kLw);
        reg->setValue(QStringLiteral("axcvpd"), QStringLiteral("digest"));
        reg->sync();
        const QFileInfo dir(QFileInfo(KmPlatform::registryHiveFile(kLw)).absolutePath());
        QCOMPARE(dir.absoluteFilePath(), QDir(KmPlatform::registryRoot()).absolutePath());
        // The permissions of group and others; none of them may be set on the folder, while the
        // owner needs all three.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(dir.permissions() & others, QFileDevice::Permissions());
        QVERIFY(dir.permissions().testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }

    void elevatedCopyUsesAskingUsersHive()
    {
        if (::geteuid() != 0)
            QSKIP("needs root");
        // The override has to go while the default locations are asked for. It is put back before
        // the first check, because a failed check leaves the function at once and the following
        // tests would then work on the real registry.
        const QByteArray moved = qgetenv("KM_REGISTRY_ROOT");
        qunsetenv("KM_REGISTRY_ROOT");
        // pkexec sets this variable to the id of the user who asked for the elevated program.
        qputenv("PKEXEC_UID", "65534");
        const passwd *pw = ::getpwuid(65534);
        const QString hive = KmPlatform::registryHiveFile(kLw);
        const QString machine = KmPlatform::registryHiveFile(QStringLiteral("HKLM\\Software"));
        qunsetenv("PKEXEC_UID");
        qputenv("KM_REGISTRY_ROOT", moved);
        if (!pw)
            QSKIP("no user 65534");
        // The user hive belongs in the home of the asking user and not in root's, while the
        // machine hive has one fixed place for everyone.
        QCOMPARE(hive, QDir(QString::fromLocal8Bit(pw->pw_dir))
                           .filePath(QStringLiteral(".config/varnel-registry/HKEY_CURRENT_USER.json")));
        QCOMPARE(machine, QStringLiteral("/var/lib/varnel-registry/HKEY_LOCAL_MACHINE.json"));
    }

    // A hive that is no file is read as unreadable at once and never replaced.
    void hiveThatIsNoFileIsLeftAlone_data() { KmTest::addOddFileRows(); }
    void hiveThatIsNoFileIsLeftAlone()
    {
        QFETCH(int, kind);
        const QString file = KmPlatform::registryHiveFile(kLw);
        QVERIFY(KmTest::makeOddFile(file, KmTest::OddFile(kind)));
        bool found = true;
        QVERIFY(KmTest::returnsPromptly(
            [&] {
                auto reg = openRegistry(kLw);
                found = reg->contains(QStringLiteral("axcvpd"));
                reg->setValue(QStringLiteral("axcvpd"), QStringLiteral("digest"));
                reg->sync();
            },
            file));
        QVERIFY(!found);
        QCOMPARE(KmTest::oddFileKind(file), kind);
        QFile::remove(file);
        QDir(file).removeRecursively();
    }

    // An elevated copy (root through pkexec) that writes a user's hive takes
    // no file through a link and gives the user nothing it did not make.
    void elevatedWriteTakesNothingThroughLinks_data()
    {
        QTest::addColumn<QString>("link");  // made a link to the target
        QTest::addColumn<bool>("dangling"); // the target does not exist
        QTest::newRow("lock linked to a file") << QStringLiteral(".wlock") << false;
        QTest::newRow("lock linked to nothing") << QStringLiteral(".wlock") << true;
        QTest::newRow("hive linked to a file") << QString() << false;
    }
    void elevatedWriteTakesNothingThroughLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, dangling);
        if (::geteuid() != 0 || !::getpwuid(65534))
            QSKIP("needs root and user 65534");
        QTemporaryDir dir(QDir(KmTest::rootDir()).filePath(QStringLiteral("elevated-XXXXXX")));
        const QString victim = dir.filePath(QStringLiteral("victim"));
        if (!dangling) {
            QFile f(victim);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("secret");
            f.close();
            QVERIFY(::chmod(QFile::encodeName(victim).constData(), 0600) == 0);
        }
        const QString hive = dir.filePath(QStringLiteral("HKEY_CURRENT_USER.json"));
        QVERIFY(QFile::link(victim, hive + link));

        const QSettings::Status status = elevated([&] {
            return KmPlatform::KmRegistryHive::change(hive, true, [](QSettings::SettingsMap &map) {
                map.insert(QStringLiteral("software/x"), QStringLiteral("y"));
            });
        });
        QCOMPARE(status, QSettings::AccessError);
        struct stat st = {};
        if (dangling) {
            QCOMPARE(::lstat(QFile::encodeName(victim).constData(), &st), -1);
            return;
        }
        QCOMPARE(::lstat(QFile::encodeName(victim).constData(), &st), 0);
        QCOMPARE(st.st_uid, uid_t(0));
        QCOMPARE(int(st.st_mode & 07777), 0600);
        QFile f(victim);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("secret"));
    }

    void elevatedWriteGivesTheUserWhatItMade()
    {
        if (::geteuid() != 0 || !::getpwuid(65534))
            QSKIP("needs root and user 65534");
        QTemporaryDir dir(QDir(KmTest::rootDir()).filePath(QStringLiteral("elevated-XXXXXX")));
        const QString hive = dir.filePath(QStringLiteral("HKEY_CURRENT_USER.json"));
        const auto write = [&] {
            return KmPlatform::KmRegistryHive::change(hive, true, [](QSettings::SettingsMap &map) {
                map.insert(QStringLiteral("software/x"), QString::number(map.size()));
            });
        };
        QCOMPARE(elevated(write), QSettings::NoError);
        struct stat st = {};
        for (const QString &made : {hive, hive + QStringLiteral(".wlock")}) {
            QCOMPARE(::lstat(QFile::encodeName(made).constData(), &st), 0);
            QCOMPARE(st.st_uid, uid_t(65534));
            QCOMPARE(int(st.st_mode & 0777), 0600);
        }
        // A lock that was there stays whose it was.
        const QString other = dir.filePath(QStringLiteral("other.json"));
        QFile lock(other + QStringLiteral(".wlock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();
        QCOMPARE(elevated([&] {
                     return KmPlatform::KmRegistryHive::change(other, true, [](QSettings::SettingsMap &map) {
                         map.insert(QStringLiteral("software/x"), QStringLiteral("y"));
                     });
                 }),
                 QSettings::NoError);
        QCOMPARE(::lstat(QFile::encodeName(lock.fileName()).constData(), &st), 0);
        QCOMPARE(st.st_uid, uid_t(0));
        QCOMPARE(::lstat(QFile::encodeName(other).constData(), &st), 0);
        QCOMPARE(st.st_uid, uid_t(65534));
    }

    void damagedFileKeptAside()
    {
        const QString file = KmPlatform::registryHiveFile(kLw);
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("{ not json");
        }
        auto reg = openRegistry(kLw);
        // A file that cannot be parsed reads as an empty hive, and its content is kept under
        // another name.
        QVERIFY(!reg->contains(QStringLiteral("x")));
        const QStringList aside = QFileInfo(file).dir().entryList({QStringLiteral("*.damaged-*")});
        QCOMPARE(aside.size(), 1);
        // Removed so that a later count of such files starts from none.
        QFile::remove(QFileInfo(file).dir().filePath(aside.first()));
    }

    void autostartFollowsRunValue()
    {
        const QString name = QStringLiteral("Varnel Corvanta");
        const QString entry = autostartFile(name);
        QVERIFY(!QFileInfo::exists(entry));
        {
            auto run = openRegistry(kRun);
            run->setValue(name, QStringLiteral("\"/opt/Varnel Corvanta/Varnel Corvanta\""));
            run->sync();
        }
        // The entry has to be there as soon as the sync has returned; nothing here waits for it.
        QVERIFY(QFileInfo::exists(entry));
        QCOMPARE(execLine(entry), QByteArray("\"/opt/Varnel Corvanta/Varnel Corvanta\""));

        // The unquoted form is the program path as a whole; specials are escaped.
        {
            auto run = openRegistry(kRun);
            run->setValue(name, QStringLiteral("/opt/a b/100%$x"));
            run->sync();
        }
        // The path is quoted as a whole because of its space, "%" is doubled, and "$" gets two
        // backslashes in the file: one quotes it within Exec, and the other escapes that backslash
        // in the desktop entry.
        QCOMPARE(execLine(entry), QByteArray("\"/opt/a b/100%%\\\\$x\""));

        // An unrelated entry of the user's is never touched.
        QFile other(autostartFile(QStringLiteral("mine")));
        // The folder exists by now, because the entry above was written into it.
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("[Desktop Entry]\nType=Application\nExec=true\n");
        other.close();
        {
            auto run = openRegistry(kRun);
            // Removing the value deletes the entry of that name only; the file "mine" has no value
            // in the key and has to stay.
            run->remove(name);
            run->sync();
        }
        QVERIFY(!QFileInfo::exists(entry));
        QVERIFY(QFileInfo::exists(other.fileName()));
    }
};

KM_TEST_MAIN_CORE(TestRegistry)
#include "tst_registry.moc"
