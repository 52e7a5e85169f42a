/*
 * Converts between a file's bytes and a list of lines. Reading goes through reload, decode and
 * splitLines, writing through encode and a QSaveFile; the static parts need no object.
 */
#include "RnTextUrlFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

RnTextUrlFile::RnTextUrlFile(const QString &path) : QObject(nullptr), m_path(path)
{
    reload();
}

QString RnTextUrlFile::lineAt(int index) const
{
    return index >= 0 && index < m_lines.size() ? m_lines.at(index) : QString();
}

void RnTextUrlFile::reload()
{
    // Binary mode: the line ends are split below, a lone "\r" included.
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    // A read that breaks off midway is dropped whole, so m_lines does not end up with part of a
    // file.
    if (file.error() != QFileDevice::NoError)
        return;
    m_lines = splitLines(decode(bytes));
}

// "a\r\nb\rc" gives a, b and c; "a\n" gives a and an empty line; an empty text gives one empty
// line.
QStringList RnTextUrlFile::splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    lines << text.mid(start);
    return lines;
}

QString RnTextUrlFile::decode(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    // hasError speaks for the conversion just done, so it is asked afterwards; Latin-1 has a
    // character for every byte and cannot fail.
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

QByteArray RnTextUrlFile::encode(const QStringList &entries)
{
    QByteArray bytes;
    for (const QString &entry : entries) {
        bytes += entry.toUtf8();
        bytes += '\n';
    }
    return bytes;
}

bool RnTextUrlFile::write(const QString &path, const QStringList &entries, QString *errorText)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    const QByteArray bytes = encode(entries);
    // commit is tried after a full write; until it succeeds the data sits in a temporary file and
    // the target is untouched.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (errorText)
            *errorText = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}
