/*
 * Checks that a file stamp stays equal while a file is untouched and differs after a change. One
 * path is taken through being absent, written, replaced, overwritten in place and removed, and
 * each step builds on the one before.
 */
#include "KmFileStamp.h"
#include "KmTestEnv.h"

#include <QFile>
#include <QSaveFile>
#include <QThread>

namespace {

// With replace, QSaveFile writes a temporary file and renames it over the old one. Otherwise
// ReadWrite opens the same file without cutting it, so the bytes must be as many as before or an
// old tail would remain.
bool write(const QString &path, const QByteArray &bytes, bool replace)
{
    if (replace) {
        QSaveFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
    }
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.write(bytes) == bytes.size();
}

} // namespace

class TestFileStamp : public QObject
{
    Q_OBJECT
private slots:
    void tellsStatesApart()
    {
        const QString path = KmTest::rootDir() + QStringLiteral("/stamped.cfg");
        QVERIFY(!KmPlatform::fileStamp(path).exists);
        QVERIFY(write(path, "first", true));
        const KmFileStamp first = KmPlatform::fileStamp(path);
        QVERIFY(first.exists);
        QCOMPARE(first.size, qint64(5));
        QVERIFY(KmPlatform::fileStamp(path) == first);

        // A save with the same bytes replaces the file: another inode.
        QVERIFY(write(path, "first", true));
        const KmFileStamp saved = KmPlatform::fileStamp(path);
        QVERIFY(saved != first);
        QVERIFY(saved.inode != first.inode);

        // Written in place with as many bytes: the modification time moves.
        const KmFileStamp before = KmPlatform::fileStamp(path);
        // File times can be coarser than the gap between two writes, so the write is repeated, up
        // to 100 times, until the stamp moves.
        for (int i = 0; i < 100 && KmPlatform::fileStamp(path) == before; ++i) {
            QThread::msleep(2);
            QVERIFY(write(path, "other", false));
        }
        QVERIFY(KmPlatform::fileStamp(path) != before);
        QCOMPARE(KmPlatform::fileStamp(path).inode, before.inode);

        QVERIFY(QFile::remove(path));
        QVERIFY(!KmPlatform::fileStamp(path).exists);
    }
};

KM_TEST_MAIN_CORE(TestFileStamp)
#include "tst_filestamp.moc"
