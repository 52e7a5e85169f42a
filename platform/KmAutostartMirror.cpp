#include "KmAutostartMirror.h"

#include "IKmLogConfig.h"
#include "KmFileRead.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <QStandardPaths>

namespace KmPlatform {

namespace {

// Compared case-sensitively, so the map's keys must be in lower case; what follows the prefix is
// the value's name.
const char kRunGroup[] = "software/microsoft/windows/currentversion/run/";
const char kAutostartMarker[] = "X-Km-Registry-Run";

QString autostartDir()
{
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        config = QDir::home().filePath(QStringLiteral(".config"));
    return QDir(config).filePath(QStringLiteral("autostart"));
}

// Splits a command line the way the Run key holds it: a quoted program
// followed by arguments, or an unquoted program path that may hold blanks.
QStringList splitRunCommand(const QString &commandLine)
{
    const QString line = commandLine.trimmed();
    if (!line.startsWith(QLatin1Char('"')))
        return line.isEmpty() ? QStringList() : QStringList{line};
    // The line "/opt/My App/run" --tray "a b" gives three tokens: /opt/My App/run, --tray and a b.
    // Quotes are dropped and may stand inside a token.
    QStringList tokens;
    QString current;
    bool quoted = false;
    bool inToken = false;
    for (QChar c : line) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            // Set at the quote itself, so that "" still yields an empty argument.
            inToken = true;
        } else if (!quoted && c.isSpace()) {
            if (inToken)
                tokens << current;
            current.clear();
            inToken = false;
        } else {
            current += c;
            inToken = true;
        }
    }
    // The line was trimmed, so its last token has no blank after it to end it. An unclosed quote
    // runs to the end of the line.
    if (inToken)
        tokens << current;
    return tokens;
}

// One argument of a desktop entry's Exec key, quoted and escaped.
QString execArgument(const QString &arg)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument needs quotes, or it would vanish when the arguments are joined with
    // blanks.
    bool needsQuotes = arg.isEmpty();
    for (QChar c : arg)
        needsQuotes = needsQuotes || reserved.contains(c);
    QString out;
    if (needsQuotes) {
        out += QLatin1Char('"');
        for (QChar c : arg) {
            // Inside quotes these four take a backslash, which the string-value step below
            // doubles: $5 becomes "\$5" here and "\\$5" in the file.
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
                || c == QLatin1Char('\\'))
                out += QLatin1Char('\\');
            out += c;
        }
        out += QLatin1Char('"');
    } else {
        out = arg;
    }
    // String-value escapes of the desktop file come on top of the Exec quoting.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    // A single percent sign starts a field code in Exec, so 100% is written as 100%%.
    out.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return out;
}

QString desktopString(QString s)
{
    // Backslashes go first; done later, this would double the ones that the next replacements
    // insert.
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    s.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return s;
}

QString markerOf(const QString &file)
{
    QByteArray bytes;
    if (KmFileRead::readFile(file, KmFileRead::EntryLimit, &bytes) != KmFileRead::Status::Read)
        return QString();
    QBuffer f(&bytes);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    const QByteArray prefix = QByteArray(kAutostartMarker) + '=';
    while (!f.atEnd()) {
        const QByteArray line = f.readLine().trimmed();
        if (line.startsWith(prefix))
            return QString::fromUtf8(line.mid(prefix.size()));
    }
    return QString();
}

// The name becomes a file name. A slash would lead into another folder, and a leading dot would
// make a hidden file, which the listing in sync() does not return, so it could not be removed
// later.
bool safeEntryName(const QString &name)
{
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('/'));
}

} // namespace

void KmAutostartMirror::sync(const QSettings::SettingsMap &map)
{
    QMap<QString, QString> wanted; // value name -> command line
    const QString runGroup = QLatin1String(kRunGroup);
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (!it.key().startsWith(runGroup))
            continue;
        const QString name = it.key().mid(runGroup.size());
        if (safeEntryName(name) && !name.contains(QLatin1Char('/')))
            wanted.insert(name, it.value().toString());
    }

    const QDir dir(autostartDir());
    for (const QFileInfo &fi : dir.entryInfoList({QStringLiteral("*.desktop")}, QDir::Files)) {
        const QString marker = markerOf(fi.absoluteFilePath());
        if (!marker.isEmpty() && !wanted.contains(marker) && QFile::remove(fi.absoluteFilePath()))
            IKmLogConfig::Printf("autostart: removed %s", qUtf8Printable(fi.fileName()));
    }

    for (auto it = wanted.begin(); it != wanted.end(); ++it) {
        const QStringList command = splitRunCommand(it.value());
        if (command.isEmpty())
            continue;
        QStringList exec;
        for (const QString &arg : command)
            exec << execArgument(arg);
        QByteArray content;
        content += "[Desktop Entry]\n";
        content += "Type=Application\n";
        content += "Name=" + desktopString(it.key()).toUtf8() + '\n';
        content += "Exec=" + exec.join(QLatin1Char(' ')).toUtf8() + '\n';
        content += "X-GNOME-Autostart-enabled=true\n";
        content += QByteArray(kAutostartMarker) + '=' + it.key().toUtf8() + '\n';

        const QString path = dir.filePath(it.key() + QStringLiteral(".desktop"));
        QByteArray existing;
        if (KmFileRead::readFile(path, KmFileRead::EntryLimit, &existing) == KmFileRead::Status::Read
            && existing == content)
            continue;
        const QString marker = QFileInfo::exists(path) ? markerOf(path) : it.key();
        if (marker != it.key()) {
            IKmLogConfig::Printf("autostart: %s belongs to another program, left alone",
                                 qUtf8Printable(path));
            continue;
        }
        QDir().mkpath(dir.absolutePath());
        QSaveFile out(path);
        if (out.open(QIODevice::WriteOnly) && out.write(content) == content.size() && out.flush() && out.commit())
            IKmLogConfig::Printf("autostart: wrote %s", qUtf8Printable(path));
        else
            IKmLogConfig::Printf("autostart: cannot write %s", qUtf8Printable(path));
    }
}

} // namespace KmPlatform
