#include "IKmLogConfig.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include <unistd.h>

namespace {

struct LogState
{
    // Guards both fields below. It is not recursive, so code that holds it must not call a method
    // that takes it again.
    std::mutex mutex;
    QString filePath;
    IKmLogConfig::Sink sink;
};

LogState &state()
{
    static LogState *s = new LogState; // never destroyed: usable from any exit path
    return *s;
}

QString programBaseName()
{
    QString name;
    if (QCoreApplication::instance())
        name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // Without a QCoreApplication the name comes from the link to the running executable, so
    // logging can be set up before the application object exists.
    if (name.isEmpty()) {
        char buf[4096];
        ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
        if (n > 0) {
            // readlink writes no terminator; the size passed above leaves one byte free for it.
            buf[n] = 0;
            name = QFileInfo(QString::fromLocal8Bit(buf)).completeBaseName();
        }
    }
    if (name.isEmpty())
        name = QStringLiteral("program");
    return name.replace(QLatin1Char(' '), QLatin1Char('_'));
}

// Set while this thread writes a line: a message raised meanwhile (by the
// sink or the file layer) goes to standard error instead of waiting for
// the lock this thread holds.
thread_local bool t_writing = false;

const char *levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "message";
}

void qtMessageToLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const char *category = context.category;
    // Qt calls its unnamed category "default"; leaving it out gives "warning: text" instead of
    // "warning default: text".
    const bool named = category && *category && std::strcmp(category, "default") != 0;
    const QByteArray text = message.toUtf8();
    IKmLogConfig::Printf("%s%s%s: %s", levelName(type), named ? " " : "", named ? category : "",
                         text.constData());
    // Qt ends the process after a fatal message: say why where it is seen.
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", text.constData());
}

} // namespace

void IKmLogConfig::InitializeLogConfig(const std::string &folderUtf8, bool)
{
    const QString folder = QString::fromStdString(folderUtf8);
    if (folder.isEmpty())
        return;
    QDir().mkpath(QFileInfo(folder).absolutePath());
    QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString file = QDir(folder).filePath(
        QStringLiteral("%1_%2.log")
            .arg(programBaseName(), QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))));
    std::lock_guard<std::mutex> lock(state().mutex);
    state().filePath = file;
}

void IKmLogConfig::Printf(const char *format, ...)
{
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (needed > 0) {
        std::vector<char> buf(static_cast<size_t>(needed) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        text.assign(buf.data(), static_cast<size_t>(needed));
    }
    va_end(args);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    for (char &c : text)
        if (c == '\n' || c == '\r')
            c = ' ';

    const QByteArray stamp = QDateTime::currentDateTime()
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                                 .toLatin1();
    const QByteArray line = stamp + " [" + QByteArray::number(::getpid()) + "] "
                            + QByteArray::fromStdString(text) + '\n';

    if (t_writing) {
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        return;
    }
    std::lock_guard<std::mutex> lock(state().mutex);
    t_writing = true;
    struct Done { ~Done() { t_writing = false; } } done;
    if (state().sink)
        state().sink(text);
    if (state().filePath.isEmpty()) {
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        return;
    }
    // The log tells which programs are locked and when passwords failed:
    // the user's alone, as its folder is.
    const QFileDevice::Permissions own = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile f(state().filePath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append, own)) {
        const QString folder = QFileInfo(state().filePath).absolutePath();
        QDir().mkpath(QFileInfo(folder).absolutePath());
        QDir().mkdir(folder, own | QFileDevice::ExeOwner);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append, own)) {
            std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
            return;
        }
    }
    f.write(line);
}

QtMessageHandler IKmLogConfig::InstallQtMessageHandler()
{
    return qInstallMessageHandler(qtMessageToLog);
}

std::string IKmLogConfig::GetLogPathFile()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().filePath.toLocal8Bit().toStdString();
}

void IKmLogConfig::SetSink(Sink sink)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().sink = std::move(sink);
}

void IKmLogConfig::ResetForTests()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().filePath.clear();
    state().sink = nullptr;
}
