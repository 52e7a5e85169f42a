#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// A text file of web addresses, one a line, with "\r\n", "\n" or "\r" line
// ends; empty lines are kept as empty strings (see entriesOf). Writing gives
// UTF-8, each entry followed by "\n", written whole or not at all.
class RnTextUrlFile : public QObject
{
    Q_OBJECT

public:
    // Reads the file at once; a missing or unreadable file gives no lines.
    explicit RnTextUrlFile(const QString &path);

    const QStringList &lines() const { return m_lines; }
    int lineCount() const { return int(m_lines.size()); }
    // An empty string for an index outside the lines.
    QString lineAt(int index) const;
    const QString &path() const { return m_path; }
    // Reads the file again; the lines stay as they were when it cannot be read.
    void reload();

    // The entries of a file's bytes, one a line, empty lines as empty
    // strings. A byte-order mark names the encoding (UTF-8, UTF-16 or UTF-32);
    // without one each line is UTF-8, or Latin-1 when it is not valid UTF-8.
    // A control character ends its entry; a line longer than 2048 characters
    // gives none.
    static QStringList entriesOf(const QByteArray &bytes);
    // The file's text: each entry and "\n", UTF-8, no byte-order mark.
    static QByteArray encode(const QStringList &entries);
    // Replaces the file at path with the entries; false (and the file as it
    // was) when it cannot be written, with the reason in errorText.
    static bool write(const QString &path, const QStringList &entries, QString *errorText = nullptr);

private:
    QStringList m_lines;
    QString m_path;
};
