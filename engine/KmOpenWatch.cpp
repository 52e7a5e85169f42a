#include "KmOpenWatch.h"

#include "IKmLogConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The scans after an open: at once, then more often than not the opener has
// become the program; later ones for a slow start. From the fourth on, every
// program link is read again (an old process may have become the program).
const int kScanAtMs[] = {0, 1, 3, 8, 20, 50, 150};
const int kScans = int(sizeof(kScanAtMs) / sizeof(kScanAtMs[0]));
const int kRereadFrom = 3;
// At most kBurst opens in a row start scans, then kPerSecond a second.
const double kBurst = 10;
const double kPerSecond = 8;

const uint32_t kFileMask = IN_OPEN | IN_DELETE_SELF | IN_MOVE_SELF;
const uint32_t kFolderMask = IN_CREATE | IN_MOVED_TO | IN_ONLYDIR | IN_DELETE_SELF | IN_MOVE_SELF;
} // namespace

KmOpenWatch::KmOpenWatch()
    : m_scanTimer(this)
{
    m_scanTimer.setSingleShot(true);
    connect(&m_scanTimer, &QTimer::timeout, this, &KmOpenWatch::fire);
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    m_hintFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        IKmLogConfig::Printf("open watch unavailable (%s): starts are seen at the next scan", std::strerror(errno));
    m_clock.start();
    m_tokens = kBurst;
}

KmOpenWatch::~KmOpenWatch()
{
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_hintFd >= 0)
        ::close(m_hintFd);
}

void KmOpenWatch::attach()
{
    if (m_fd >= 0 && !m_notifier) {
        m_notifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Read);
        connect(m_notifier, &QSocketNotifier::activated, this, &KmOpenWatch::readEvents);
    }
    applyFiles();
    applyHintFolders();
}

void KmOpenWatch::detach()
{
    delete m_notifier;
    m_notifier = nullptr;
    m_scanTimer.stop();
}

bool KmOpenWatch::handOver(Handover &slot, const QStringList &list)
{
    QMutexLocker lock(&m_mutex);
    slot.wanted = list;
    const bool queue = !slot.pending;
    slot.pending = true;
    return queue;
}

QStringList KmOpenWatch::takeOver(Handover &slot)
{
    QMutexLocker lock(&m_mutex);
    slot.pending = false;
    return slot.wanted;
}

void KmOpenWatch::setFiles(const QStringList &files)
{
    if (handOver(m_wantedFiles, files))
        QMetaObject::invokeMethod(this, "applyFiles", Qt::QueuedConnection);
}

void KmOpenWatch::setHintFolders(const QStringList &folders)
{
    if (handOver(m_hintFolders, folders))
        QMetaObject::invokeMethod(this, "applyHintFolders", Qt::QueuedConnection);
}

void KmOpenWatch::applyHintFolders()
{
    const QStringList wanted = takeOver(m_hintFolders);
    if (m_hintFd < 0)
        return;
    const QSet<QString> folders(wanted.begin(), wanted.end());
    for (auto it = m_hintWd.begin(); it != m_hintWd.end();) {
        if (folders.contains(it.key())) {
            ++it;
            continue;
        }
        ::inotify_rm_watch(m_hintFd, it.value());
        m_hintFolderOf.remove(it.value());
        it = m_hintWd.erase(it);
    }
    for (const QString &folder : folders) {
        if (m_hintWd.contains(folder) || !QDir::isAbsolutePath(folder))
            continue;
        const int wd = ::inotify_add_watch(m_hintFd, QFile::encodeName(folder).constData(), IN_OPEN | IN_ONLYDIR);
        if (wd >= 0) {
            m_hintWd.insert(folder, wd);
            m_hintFolderOf.insert(wd, QFile::encodeName(folder));
        }
    }
}

bool KmOpenWatch::takeHint()
{
    if (m_hintFd < 0)
        return false;
    bool hint = false;
    alignas(inotify_event) char buf[16384];
    for (;;) {
        const ssize_t n = ::read(m_hintFd, buf, sizeof(buf));
        if (n <= 0)
            break;
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= n;) {
            const auto *ev = reinterpret_cast<const inotify_event *>(buf + at);
            at += ssize_t(sizeof(inotify_event)) + ssize_t(ev->len);
            if (ev->mask & IN_Q_OVERFLOW) {
                hint = true;
                continue;
            }
            // A program file in the folder: an executable regular file.
            if (hint || !(ev->mask & IN_OPEN) || (ev->mask & IN_ISDIR) || ev->len == 0)
                continue;
            const auto folder = m_hintFolderOf.constFind(ev->wd);
            if (folder == m_hintFolderOf.cend())
                continue;
            struct stat st;
            const QByteArray file = *folder + '/' + QByteArray(ev->name);
            hint = ::stat(file.constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111);
        }
    }
    return hint;
}

QStringList KmOpenWatch::watchedFiles() const
{
    QStringList files;
    for (const QSet<QString> &set : m_fileWatches)
        for (const QString &f : set)
            files.append(f);
    files.sort();
    return files;
}

void KmOpenWatch::applyFiles()
{
    const QStringList wanted = takeOver(m_wantedFiles);
    if (m_fd < 0)
        return;
    const QSet<QString> files(wanted.begin(), wanted.end());
    if (files == m_files)
        return;
    // Few changes, rarely: start again from nothing.
    for (auto it = m_fileWatches.cbegin(); it != m_fileWatches.cend(); ++it)
        ::inotify_rm_watch(m_fd, it.key());
    for (auto it = m_folderWatches.cbegin(); it != m_folderWatches.cend(); ++it)
        ::inotify_rm_watch(m_fd, it.key());
    m_fileWatches.clear();
    m_folderWatches.clear();
    m_folderWd.clear();
    m_folders.clear();
    m_files = files;
    for (const QString &file : files) {
        const QFileInfo info(file);
        if (!info.isAbsolute() || file.isEmpty())
            continue;
        const QString folder = info.absolutePath();
        m_folders[folder].insert(info.fileName());
        if (!m_folderWd.contains(folder)) {
            const int wd = ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), kFolderMask);
            if (wd >= 0) {
                m_folderWatches.insert(wd, folder);
                m_folderWd.insert(folder, wd);
            }
        }
        watchFile(file);
    }
    m_watchedCount = int(m_fileWatches.size());
}

void KmOpenWatch::watchFile(const QString &file)
{
    if (QFileInfo(file).isDir())
        return;
    const int wd = ::inotify_add_watch(m_fd, QFile::encodeName(file).constData(), kFileMask);
    if (wd >= 0) {
        // inotify returns the same descriptor for two paths to one file, so a descriptor maps to a
        // set of paths.
        m_fileWatches[wd].insert(file);
        m_watchedCount = int(m_fileWatches.size());
        return;
    }
    // A file that does not exist fails silently here; the folder watch picks it up when it
    // appears.
    if (errno == ENOSPC && !m_limitLogged) {
        m_limitLogged = true;
        IKmLogConfig::Printf("open watch: the system's watch limit is reached, some starts are seen at the next scan");
    }
}

void KmOpenWatch::dropWatch(int wd)
{
    m_fileWatches.remove(wd);
    m_watchedCount = int(m_fileWatches.size());
    const auto folder = m_folderWatches.constFind(wd);
    if (folder != m_folderWatches.cend()) {
        // The path is read through the iterator, so this comes before the erase.
        m_folderWd.remove(*folder);
        m_folderWatches.erase(folder);
    }
}

void KmOpenWatch::readEvents()
{
    alignas(inotify_event) char buf[16384];
    for (;;) {
        const ssize_t n = ::read(m_fd, buf, sizeof(buf));
        if (n <= 0)
            break;
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= n;) {
            const auto *ev = reinterpret_cast<const inotify_event *>(buf + at);
            at += ssize_t(sizeof(inotify_event)) + ssize_t(ev->len);
            if (ev->mask & IN_Q_OVERFLOW) {
                noteOpen(m_files);
                continue;
            }
            if (ev->mask & IN_IGNORED) {
                dropWatch(ev->wd);
                continue;
            }
            const auto file = m_fileWatches.constFind(ev->wd);
            if (file != m_fileWatches.cend()) {
                if (ev->mask & IN_OPEN)
                    noteOpen(*file);
                continue;
            }
            const auto folder = m_folderWatches.constFind(ev->wd);
            if (folder == m_folderWatches.cend() || !(ev->mask & (IN_CREATE | IN_MOVED_TO)) || ev->len == 0)
                continue;
            // A wanted file that appears anew: watch the new file.
            const QString name = QFile::decodeName(ev->name);
            if (m_folders.value(*folder).contains(name))
                watchFile(QDir(*folder).filePath(name));
        }
    }
}

int KmOpenWatch::scansPerOpen()
{
    return kScans;
}

void KmOpenWatch::noteOpen(const QSet<QString> &files)
{
    // Opens before the first scan of a round are that round's.
    if (m_scanTimer.isActive() && m_nextScan == 0) {
        for (const QString &f : files)
            if (!m_roundFiles.contains(f))
                m_roundFiles.append(f);
        return;
    }
    const qint64 now = m_clock.elapsed();
    m_tokens = qMin(kBurst, m_tokens + double(now - m_tokensAt) * kPerSecond / 1000.0);
    m_tokensAt = now;
    if (m_tokens < 1)
        return;
    m_tokens -= 1;
    m_nextScan = 0;
    m_roundFiles = QStringList(files.begin(), files.end());
    m_settled = false;
    m_scanTimer.start(kScanAtMs[0]);
}

void KmOpenWatch::fire()
{
    if (m_nextScan > 0 && m_settled)
        return;
    const int scan = m_nextScan;
    if (++m_nextScan < kScans)
        m_scanTimer.start(kScanAtMs[m_nextScan] - kScanAtMs[m_nextScan - 1]);
    emit opened(m_roundFiles, scan >= kRereadFrom);
}
