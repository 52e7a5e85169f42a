#include "KmOddFile.h"
#include "KmTestEnv.h"
#include "RnTextUrlFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

namespace {

// Takes a name relative to the test root and returns the full path. QIODevice::Text is left out so
// that "\r\n" and "\n" land on disk unchanged. The file is closed when the function returns, so
// the caller can read it at once. A failed write ends the whole run, since a test on a
// half-written input would say nothing.
QString writeBytes(const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(KmTest::rootDir()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // The marker keeps a failed read apart from an empty file: the "empty list" row of
    // writing_data() expects no bytes, and a bare readAll() on an unopened file would match it.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestTextUrlFile : public QObject
{
    Q_OBJECT

private slots:
    void reading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        const QString a = QStringLiteral("a.example");
        const QString b = QStringLiteral("b.example");
        QTest::newRow("crlf ends") << QByteArray("a.example\r\nb.example\r\n") << QStringList{a, b, QString()};
        QTest::newRow("lf ends") << QByteArray("a.example\nb.example\n") << QStringList{a, b, QString()};
        QTest::newRow("lone cr ends") << QByteArray("a.example\rb.example\r") << QStringList{a, b, QString()};
        QTest::newRow("mixed ends") << QByteArray("a.example\r\nb.example\nc\rd")
                                    << QStringList{a, b, QStringLiteral("c"), QStringLiteral("d")};
        QTest::newRow("one line, no end") << QByteArray("a.example") << QStringList{a};
        QTest::newRow("empty lines kept") << QByteArray("a.example\n\n\r\n\rb.example")
                                          << QStringList{a, QString(), QString(), QString(), b};
        QTest::newRow("empty file") << QByteArray() << QStringList{QString()};
        QTest::newRow("utf-8, non-Latin")
            << QStringLiteral("пример.рф\n例え.テスト\nbücher.de\n").toUtf8()
            << QStringList{QStringLiteral("пример.рф"), QStringLiteral("例え.テスト"), QStringLiteral("bücher.de"),
                           QString()};
        QTest::newRow("utf-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF" "a.example\n") << QStringList{a, QString()};
        // Not valid UTF-8: the bytes are taken as Latin-1, nothing is lost.
        QTest::newRow("invalid utf-8, latin-1") << QByteArray("b\xFC" "cher.de\nna\xEFve.example")
                                               << QStringList{QStringLiteral("bücher.de"), QStringLiteral("naïve.example")};
        // Latin-1 only for the lines that are not UTF-8.
        QTest::newRow("one latin-1 line among utf-8")
            << QByteArray("m\xC3\xBCnchen.example\nb\xFC" "cher.de\r\n\xE4\xBE\x8B\xE3\x81\x88.example")
            << QStringList{QStringLiteral("münchen.example"), QStringLiteral("bücher.de"), QStringLiteral("例え.example")};
        QTest::newRow("utf-8 byte-order mark, a latin-1 line")
            << QByteArray("\xEF\xBB\xBF" "m\xC3\xBCnchen.example\nb\xFC" "cher.de")
            << QStringList{QStringLiteral("münchen.example"), QStringLiteral("bücher.de")};
        // The byte-order mark names the encoding.
        const QString wide = QStringLiteral("utf.example\r\nmünchen.example\n例え.テスト\n");
        const QStringList wideLines{QStringLiteral("utf.example"), QStringLiteral("münchen.example"),
                                    QStringLiteral("例え.テスト"), QString()};
        QTest::newRow("utf-16 le") << QByteArray(QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)(wide))
                                   << wideLines;
        QTest::newRow("utf-16 be") << QByteArray(QStringEncoder(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom)(wide))
                                   << wideLines;
        QTest::newRow("utf-32 le") << QByteArray(QStringEncoder(QStringEncoder::Utf32LE, QStringEncoder::Flag::WriteBom)(wide))
                                   << wideLines;
        QTest::newRow("utf-16 le, byte-order mark only") << QByteArray("\xFF\xFE") << QStringList{QString()};
        // A control character ends its entry; one at the start leaves none.
        static const char nul[] = "a.example\0junk\n\0nul.example\nb.example";
        QTest::newRow("nul bytes") << QByteArray(nul, sizeof nul - 1)
                                   << QStringList{a, QString(), b};
        QTest::newRow("tab, escape, delete, C1 control")
            << QByteArray("a.example\t# a note\n\x1B[1mx\nb.example\x7F\nc.example\xC2\x85" "d.example")
            << QStringList{a, QString(), b, QStringLiteral("c.example")};
        // No address is longer than 2048 characters; such a line gives no entry.
        const QByteArray longest = "https://" + QByteArray(2040, 'a');
        QTest::newRow("overlong lines")
            << (QByteArray(200000, 'x') + "\na.example\n" + longest + "\n" + longest + "a\r\n" + "b.example")
            << QStringList{a, QString::fromLatin1(longest), b};
        QTest::newRow("2048 characters, not bytes")
            << (QString(2048, QChar(0x4F8B)).toUtf8() + "\n" + QString(2049, QChar(0x4F8B)).toUtf8())
            << QStringList{QString(2048, QChar(0x4F8B))};
    }
    void reading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        const QString path = writeBytes(QStringLiteral("read.txt"), bytes);
        RnTextUrlFile file(path);
        QCOMPARE(file.lines(), lines);
        QCOMPARE(file.lineCount(), lines.size());
        QCOMPARE(file.path(), path);
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(file.lineAt(i), lines.at(i));
        QCOMPARE(file.lineAt(-1), QString());
        QCOMPARE(file.lineAt(lines.size()), QString());
        QVERIFY(!file.parent());
    }

    void missingFileGivesNoLines()
    {
        // Relies on no other test here creating "missing.txt" in the shared root folder.
        RnTextUrlFile file(QDir(KmTest::rootDir()).filePath(QStringLiteral("missing.txt")));
        QCOMPARE(file.lineCount(), 0);
        QVERIFY(file.lines().isEmpty());
        // A directory cannot be read either.
        RnTextUrlFile dir(KmTest::rootDir());
        QCOMPARE(dir.lineCount(), 0);
    }

    // An import of a FIFO, an endless device or a huge file gives no lines
    // at once and leaves the path as it is.
    void noFileGivesNoLinesAtOnce_data() { KmTest::addOddFileRows(); }
    void noFileGivesNoLinesAtOnce()
    {
        QFETCH(int, kind);
        const QString path = QDir(KmTest::rootDir()).filePath(QStringLiteral("odd.txt"));
        QVERIFY(KmTest::makeOddFile(path, KmTest::OddFile(kind)));
        int count = -1;
        QVERIFY(KmTest::returnsPromptly([&] { count = RnTextUrlFile(path).lineCount(); }, path));
        QCOMPARE(count, 0);
        QCOMPARE(KmTest::oddFileKind(path), kind);
    }

    void reloadReplacesAndKeepsOnFailure()
    {
        const QString path = writeBytes(QStringLiteral("reload.txt"), "a\nb");
        RnTextUrlFile file(path);
        QCOMPARE(file.lines(), (QStringList{"a", "b"}));
        writeBytes(QStringLiteral("reload.txt"), "c");
        file.reload();
        QCOMPARE(file.lines(), (QStringList{"c"}));
        // With the file gone, reload() has nothing to read and the lines of the last good read
        // stay. This differs from constructing the object on a missing file, which gives no lines.
        QVERIFY(QFile::remove(path));
        file.reload();
        QCOMPARE(file.lines(), (QStringList{"c"}));
    }

    void writing_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("two ascii entries") << QStringList{"a.example", "b.example/path"}
                                           << QByteArray("a.example\nb.example/path\n");
        // Each entry is followed by "\n", the last one too, so no entries means a file of zero
        // bytes.
        QTest::newRow("empty list") << QStringList{} << QByteArray();
        QTest::newRow("non-Latin as utf-8") << QStringList{QStringLiteral("пример.рф"), QStringLiteral("bücher.de")}
                                            << QStringLiteral("пример.рф\nbücher.de\n").toUtf8();
    }
    void writing()
    {
        QFETCH(QStringList, entries);
        QFETCH(QByteArray, bytes);
        // An existing file is replaced whole.
        const QString path = writeBytes(QStringLiteral("out.txt"), "old contents, longer than the new ones\n");
        QString error;
        QVERIFY(RnTextUrlFile::write(path, entries, &error));
        QVERIFY(error.isEmpty());
        QCOMPARE(readBytes(path), bytes);
        // And back: the same entries, plus the empty last line.
        RnTextUrlFile back(path);
        // The "\n" after the last entry reads back as an extra empty line: two entries give three
        // lines, and the empty list gives the single empty line of an empty file.
        QCOMPARE(back.lines(), entries + QStringList{QString()});
    }

    void failedWriteReportsAndKeepsTheOldFile()
    {
        const QString dir = QDir(KmTest::rootDir()).filePath(QStringLiteral("ro"));
        QVERIFY(QDir().mkpath(dir));
        const QString path = QDir(dir).filePath(QStringLiteral("list.txt"));
        // This is the same file as path. Its folder has to exist by now, because QFile does not
        // create folders and writeBytes() would end the run.
        writeBytes(QStringLiteral("ro/list.txt"), "kept\n");
        QString error;
        // A folder where the file is meant to be cannot be replaced.
        QVERIFY(!RnTextUrlFile::write(dir, {QStringLiteral("x")}, &error));
        QVERIFY(!error.isEmpty());
        // Into a folder that does not exist nothing is written.
        error.clear();
        // The error text was cleared first, so the message checked next can only come from this
        // call and not from the one before.
        QVERIFY(!RnTextUrlFile::write(QDir(dir).filePath(QStringLiteral("no/such.txt")), {"x"}, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readBytes(path), QByteArray("kept\n"));
        // A failed write must not leave the missing parent folder behind either.
        QVERIFY(!QFileInfo::exists(QDir(dir).filePath(QStringLiteral("no"))));
    }
};

KM_TEST_MAIN_CORE(TestTextUrlFile)
#include "tst_webimport_textfile.moc"
