#pragma once

#include <QByteArray>
#include <QString>

// Reading a file the programs did not necessarily write themselves: opened
// without blocking (a FIFO never stalls the caller), refused unless it is a
// regular file, and read only up to a limit that fits its kind.
namespace KmFileRead {

enum class Status {
    Read,     // the whole file is in the bytes
    Missing,  // no such file
    NotAFile, // a FIFO, a device, a folder, a socket
    TooLarge, // larger than the limit
    Failed,   // no permission, a read error
};

// Limits by kind of file.
constexpr qint64 SettingsLimit = qint64(256) << 20; // "ap.cfg", imports, "erlg.cfg"
constexpr qint64 TextLimit = qint64(256) << 20;     // URL list text files
constexpr qint64 StoreLimit = qint64(64) << 20;     // registry hives, browser preferences, JSON files
constexpr qint64 EntryLimit = qint64(1) << 20;      // desktop entries and other small text files

// Reads the file at path whole into bytes (left empty unless Read).
// error, when given, receives a short reason for anything but Read.
Status readFile(const QString &path, qint64 limit, QByteArray *bytes, QString *error = nullptr);

// A short English text for a status, for logs.
const char *statusText(Status status);

// Damaged contents kept beside their file as "<path>.damaged-<time>" (0600),
// before anything may replace them. Each returns the new name, or an empty
// text when nothing could be kept.
QString keepCopyAside(const QString &path, const QByteArray &bytes);
// The same for what is at path itself (no regular file, or too large to
// read): it is renamed, never read.
QString moveAside(const QString &path);

} // namespace KmFileRead
