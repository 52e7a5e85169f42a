#include "RnBaseFunction.h"

#include "RnDialogSeam.h"

#include "IKmLogConfig.h"
#include "KmPlatformPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <unistd.h>

namespace {

// Built before the entry function, so the relay belongs to the main thread.
[[maybe_unused]] RnBaseFunction *const g_earlyInstance = RnBaseFunction::instance();

QString canonical(const QString &path)
{
    const QFileInfo fi(path);
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? fi.absoluteFilePath() : c;
}

} // namespace

RnBaseFunction *RnBaseFunction::instance()
{
    static RnBaseFunction relay;
    return &relay;
}

RnBaseFunction::RnBaseFunction()
{
    qRegisterMetaType<std::function<void(void)>>("std::function<void(void)>");
    connect(this, &RnBaseFunction::baseFunctionSignals, this, &RnBaseFunction::baseFunctionSlots,
            Qt::AutoConnection);
}

RnBaseFunction::~RnBaseFunction()
{
    std::lock_guard<std::mutex> lock(m_logMutex);
    if (m_logFile)
        std::fclose(m_logFile);
    m_logFile = nullptr;
}

void RnBaseFunction::runInMainThread(std::function<void(void)> function)
{
    emit baseFunctionSignals(function);
}

void RnBaseFunction::baseFunctionSlots(std::function<void(void)> function)
{
    if (function)
        function();
}

void RnBaseFunction::cleanLogFolder(const QString &folder)
{
    const QDir dir(QDir::toNativeSeparators(folder));
    const QStringList files = dir.entryList(QDir::Files, QDir::Unsorted);
    if (files.size() <= 100)
        return;
    // The open log files stay: removing them would lose the rest of this run's log.
    QStringList inUse;
    const QString logFile = QString::fromLocal8Bit(IKmLogConfig::GetLogPathFile().c_str());
    if (!logFile.isEmpty())
        inUse << canonical(logFile);
    const QString runLog = instance()->logFilePath();
    if (!runLog.isEmpty())
        inUse << canonical(runLog);
    for (const QString &name : files) {
        const QString path = dir.filePath(name);
        if (inUse.contains(canonical(path)))
            continue;
        QFile::remove(path);
    }
}

void RnBaseFunction::logMessage(const QString &text1, const QString &text2, int number)
{
    if (hasLogFile())
        writeLog(QStringLiteral("%1 %2 %3").arg(text1, text2).arg(number), QString(), true);
}

int RnBaseFunction::execMessageBox(const QString &title, const QString &text, QMessageBox::Icon icon,
                                   QMessageBox::StandardButtons buttons)
{
    RnDialogSeam::Request request;
    request.title = title;
    request.text = text;
    request.icon = icon;
    request.buttons = buttons;
    return RnDialogSeam::exec(request);
}

void RnBaseFunction::openLogFile(const QString &path)
{
    std::lock_guard<std::mutex> lock(m_logMutex);
    if (m_logFile)
        return;
    // Appending: a second run within the same second keeps the first's lines.
    const int fd = KmPlatform::openPrivateAppend(path);
    m_logFile = fd >= 0 ? ::fdopen(fd, "ab") : nullptr;
    if (!m_logFile && fd >= 0)
        ::close(fd);
    if (m_logFile)
        m_logPath = path;
}

void RnBaseFunction::writeLog(const QString &text, const QString &prefix, bool lineEnd)
{
    std::lock_guard<std::mutex> lock(m_logMutex);
    if (!m_logFile)
        return;
    const QByteArray head = prefix.toUtf8();
    QByteArray body = text.toUtf8();
    if (body.size() > 1024) {
        // Cut before a UTF-8 continuation byte, never inside a character.
        qsizetype cut = 1024;
        while (cut > 0 && (uchar(body.at(cut)) & 0xc0) == 0x80)
            --cut;
        body.truncate(cut);
    }
    std::fwrite(head.constData(), 1, static_cast<size_t>(head.size()), m_logFile);
    std::fwrite(body.constData(), 1, static_cast<size_t>(body.size()), m_logFile);
    if (lineEnd)
        std::fputc('\n', m_logFile);
    std::fflush(m_logFile);
}

bool RnBaseFunction::hasLogFile() const
{
    std::lock_guard<std::mutex> lock(m_logMutex);
    return m_logFile != nullptr;
}

QString RnBaseFunction::logFilePath() const
{
    std::lock_guard<std::mutex> lock(m_logMutex);
    return m_logPath;
}

bool runProgram(const QString &commandLine)
{
    QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty())
        return false;
    const QString program = parts.takeFirst();
    const bool started = QProcess::startDetached(program, parts);
    if (!started)
        IKmLogConfig::Printf("runProgram: cannot start %s", qUtf8Printable(program));
    return started;
}
