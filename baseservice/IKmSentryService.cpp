/*
 * Turns a fatal signal into a report file and posts the reports of earlier runs. Starting fixes
 * the report path in a plain buffer, installs one handler for a handful of signals and, given an
 * endpoint, uploads what is pending through the event loop. The public calls share one state under
 * a mutex. The handler stays away from that state and reads only the buffer, because a crash can
 * strike while the mutex is held.
 */
#include "IKmSentryService.h"

#include "IKmLogConfig.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include <csignal>
#include <cstring>
#include <mutex>

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

const int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);

struct SentryState
{
    std::mutex mutex;
    bool started = false;
    std::string endpoint;
    std::string reportPath;
    // The actions found at start, in the order of kSignals, so that EndSentry can put each one
    // back.
    struct sigaction previous[kSignalCount];
};

SentryState &state()
{
    // Allocated and never deleted, so the mutex and strings stay usable while other static objects
    // are destroyed at exit.
    static SentryState *s = new SentryState;
    return *s;
}

// Filled before the handler is installed; read only by the handler.
char g_reportPath[4096];

void writeAll(int fd, const char *text, size_t len)
{
    // write may take only part of the text, so the loop moves on by what was taken; an error or
    // zero ends the attempt.
    while (len > 0) {
        ssize_t n = ::write(fd, text, len);
        if (n <= 0)
            return;
        text += n;
        len -= size_t(n);
    }
}

void writeText(int fd, const char *text)
{
    writeAll(fd, text, std::strlen(text));
}

void writeNumber(int fd, long value)
{
    char buf[32];
    int i = sizeof(buf);
    bool negative = value < 0;
    // Negating in unsigned arithmetic keeps the most negative long from overflowing; -5 becomes 5.
    unsigned long v = negative ? 0UL - (unsigned long)value : (unsigned long)value;
    // Digits fill the buffer from its end: 11 uses buf[31] and buf[30], and two bytes are written.
    // The do loop makes 0 print one digit, and the limit on i keeps a slot for the sign.
    do {
        buf[--i] = char('0' + v % 10);
        v /= 10;
    } while (v && i > 1);
    if (negative)
        buf[--i] = '-';
    writeAll(fd, buf + i, sizeof(buf) - size_t(i));
}

// Uses descriptors and fixed buffers instead of streams or strings, since the heap may be damaged
// or locked at this point. Finally it restores the default action and raises the signal again, so
// the process still ends by that signal.
void crashHandler(int sig)
{
    // Mode 0600 lets only the owner read the report.
    int fd = ::open(g_reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        writeText(fd, "crash report\nsignal: ");
        writeNumber(fd, sig);
        writeText(fd, "\npid: ");
        writeNumber(fd, ::getpid());
        writeText(fd, "\nstack:\n");
        void *frames[64];
        int n = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, n, fd);
        ::close(fd);
    }
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

QString reportFolder()
{
    const QString log = QString::fromLocal8Bit(IKmLogConfig::GetLogPathFile().c_str());
    if (!log.isEmpty())
        return QFileInfo(log).absolutePath();
    return QDir::tempPath();
}

// Sends reports of earlier runs; each is renamed to ".sent" once accepted.
void sendPendingReports(const QString &folder, const std::string &endpoint, const QString &ownReport)
{
    QCoreApplication *app = QCoreApplication::instance();
    const QUrl url(QString::fromStdString(endpoint));
    // Without an application object there is no event loop to deliver the replies.
    if (!app || !url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return;
    // The pattern must not match names ending in ".txt.sent", or accepted reports would be posted
    // again.
    const QStringList reports =
        QDir(folder).entryList({QStringLiteral("crash-*.txt")}, QDir::Files, QDir::Name);
    if (reports.isEmpty())
        return;
    auto *nam = new QNetworkAccessManager(app);
    // Shared by the reply lambdas, which run after this function has returned; the last one to
    // finish deletes the manager.
    auto pending = std::make_shared<int>(0);
    for (const QString &name : reports) {
        const QString path = QDir(folder).filePath(name);
        if (path == ownReport)
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/plain"));
        QNetworkReply *reply = nam->post(request, f.readAll());
        ++*pending;
        QObject::connect(reply, &QNetworkReply::finished, nam, [reply, path, nam, pending] {
            if (reply->error() == QNetworkReply::NoError) {
                // QFile::rename does not replace an existing file, so an old target has to go
                // first.
                QFile::remove(path + QStringLiteral(".sent"));
                QFile::rename(path, path + QStringLiteral(".sent"));
                IKmLogConfig::Printf("IKmSentryService: crash report sent");
            } else {
                IKmLogConfig::Printf("IKmSentryService: crash report not sent (%s)",
                                     reply->errorString().toUtf8().constData());
            }
            reply->deleteLater();
            if (--*pending == 0)
                nam->deleteLater();
        });
    }
    // Covers the case where every report was skipped: no reply will come to delete the manager.
    if (*pending == 0)
        nam->deleteLater();
}

} // namespace

std::shared_ptr<IKmError> IKmSentryService::StartSentryWith(const std::string &endpoint)
{
    SentryState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.endpoint = endpoint;
    const QString folder = reportFolder();
    if (!s.started) {
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(
            QStringLiteral("crash-%1-%2.txt")
                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")))
                .arg(::getpid()));
        const QByteArray local = path.toLocal8Bit();
        // The terminating zero needs a place too, so the longest path that fits is 4095 bytes.
        // This return comes before any handler is installed and leaves started false, so a later
        // call can try again.
        if (size_t(local.size()) >= sizeof(g_reportPath)) {
            auto error = std::make_shared<IKmError>();
            error->Succeed = false;
            error->Message = "report path too long";
            return error;
        }
        std::memcpy(g_reportPath, local.constData(), size_t(local.size()) + 1);
        s.reportPath = local.toStdString();
        for (int i = 0; i < kSignalCount; ++i) {
            struct sigaction action;
            std::memset(&action, 0, sizeof(action));
            action.sa_handler = crashHandler;
            sigemptyset(&action.sa_mask);
            // The action falls back to the default on entry, so a second fault of the same kind
            // inside the handler ends the process instead of looping.
            action.sa_flags = SA_RESETHAND;
            ::sigaction(kSignals[i], &action, &s.previous[i]);
        }
        // Loads the unwinder now, not inside the handler.
        void *frames[2];
        ::backtrace(frames, 2);
        s.started = true;
    }
    if (endpoint.empty()) {
        IKmLogConfig::Printf("IKmSentryService: no endpoint set, crash reports stay in the log folder");
    } else {
        sendPendingReports(folder, endpoint, QString::fromLocal8Bit(s.reportPath.c_str()));
    }
    return nullptr;
}

void IKmSentryService::EndSentry()
{
    SentryState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.started)
        return;
    // Restores what was installed before the start, which need not be the default action.
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &s.previous[i], nullptr);
    s.started = false;
    s.reportPath.clear();
}

bool IKmSentryService::IsStarted()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().started;
}

std::string IKmSentryService::CrashReportPath()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    // The copy is made before the lock is released.
    return state().reportPath;
}
