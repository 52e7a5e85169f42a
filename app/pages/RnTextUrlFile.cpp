#include "RnTextUrlFile.h"

#include "IKmLogConfig.h"
#include "KmFileRead.h"

#include <QSaveFile>
#include <QStringDecoder>

#include <optional>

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
    // Bytes as they are: the line ends are split below, a lone "\r" included.
    QByteArray bytes;
    QString error;
    const KmFileRead::Status status = KmFileRead::readFile(m_path, KmFileRead::TextLimit, &bytes, &error);
    if (status != KmFileRead::Status::Read) {
        if (status != KmFileRead::Status::Missing)
            IKmLogConfig::Printf("URL list %s not read: %s", qUtf8Printable(m_path), qUtf8Printable(error));
        return;
    }
    m_lines = entriesOf(bytes);
}

namespace {

// The longest web address the browsers take; a longer line is no address.
constexpr qsizetype kMaxLineLength = 2048;

// Splits at "\r\n", "\n" and a lone "\r"; a final line end gives a last,
// empty part.
template <typename Text>
QList<Text> splitLines(const Text &text)
{
    QList<Text> lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = text.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    lines << text.mid(start);
    return lines;
}

// UTF-8, or Latin-1 when this line is not valid UTF-8.
QString decodeLine(const QByteArray &line)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(line);
    return utf8.hasError() ? QString::fromLatin1(line) : text;
}

// Adds the entry of one line: the line up to its first control character;
// a line longer than an address can be is left out.
void addEntry(QStringList &entries, const QString &line)
{
    if (line.size() > kMaxLineLength)
        return;
    qsizetype end = 0;
    while (end < line.size() && line.at(end).category() != QChar::Other_Control)
        ++end;
    entries << line.left(end);
}

} // namespace

QStringList RnTextUrlFile::entriesOf(const QByteArray &bytes)
{
    QStringList entries;
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
    if (marked && *marked != QStringConverter::Utf8) {
        // UTF-16 or UTF-32 by the byte-order mark, which the decoder drops.
        QStringDecoder decoder(*marked);
        for (const QString &line : splitLines(QString(decoder(bytes))))
            addEntry(entries, line);
        return entries;
    }
    const QByteArray text = marked ? bytes.mid(3) : bytes;
    for (const QByteArray &line : splitLines(text))
        addEntry(entries, decodeLine(line));
    return entries;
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
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        if (errorText)
            *errorText = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}
