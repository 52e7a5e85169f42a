#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>

class QSocketNotifier;

// Tells when one of a set of program files is opened: starting a program
// opens its file, so an open is a hint to scan the processes at once. The
// folder of each file is watched too, so a file that is replaced (an
// upgrade writes a new file under the old name) is watched again.
//
// opened() comes at once after an open and a few times more within 150 ms
// (the opener may take a moment to replace its image with the program),
// until settle() says the opener was found; at a bounded rate: a file that
// is read over and over costs a few rounds a second at most. The object
// works on the thread it belongs to.
class KmOpenWatch : public QObject
{
    Q_OBJECT
public:
    KmOpenWatch();
    ~KmOpenWatch() override;

    // The files to watch from now on; may be called from any thread.
    void setFiles(const QStringList &files);
    // The files being watched (those that exist), on the watch's thread.
    QStringList watchedFiles() const;
    // How many files are watched; from any thread.
    int watchedFileCount() const { return m_watchedCount.load(); }
    // The most opened() signals one open gives.
    static int scansPerOpen();
    // The opener of this round's files was found: the round's later
    // opened() signals are dropped. From any thread.
    void settle() { m_settled = true; }

    // Folders where an open of a file tells that a process may have become
    // another program under its own id (execution opens the program file):
    // no scan at once, only a mark for the next tick. From any thread.
    void setHintFolders(const QStringList &folders);
    // Whether a file in one of them was opened since the last call; on the
    // watch's thread.
    bool takeHint();

public slots:
    // Start and end of work on the watch's thread (its thread's started and
    // finished signals, connected directly).
    void attach();
    void detach();

signals:
    // files: the watched files opened in this round (as set by setFiles);
    // rereadAll: whether a process seen before may have become the program.
    void opened(const QStringList &files, bool rereadAll);

private slots:
    void applyFiles();
    void applyHintFolders();
    void readEvents();
    void fire();

private:
    void watchFile(const QString &file);
    void dropWatch(int wd);
    void noteOpen(const QSet<QString> &files);

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;

    // A list handed over from any thread, applied once on this object's.
    struct Handover
    {
        QStringList wanted;
        bool pending = false;
    };
    // Stores the list; true when an apply is to be queued.
    bool handOver(Handover &slot, const QStringList &list);
    QStringList takeOver(Handover &slot);

    QMutex m_mutex;
    Handover m_wantedFiles;
    Handover m_hintFolders;

    // A descriptor of its own, read only at the ticks: a busy folder never
    // wakes the thread.
    int m_hintFd = -1;
    QHash<QString, int> m_hintWd;
    QHash<int, QByteArray> m_hintFolderOf;

    QSet<QString> m_files;
    // Folder path to the names of wanted files in it.
    QHash<QString, QSet<QString>> m_folders;
    QHash<int, QSet<QString>> m_fileWatches;
    QHash<int, QString> m_folderWatches;
    QHash<QString, int> m_folderWd;
    bool m_limitLogged = false;
    std::atomic<int> m_watchedCount{0};

    // The scans of the latest round, one after another.
    QTimer m_scanTimer;
    int m_nextScan = 0;
    QStringList m_roundFiles;
    std::atomic<bool> m_settled{false};
    QElapsedTimer m_clock;
    double m_tokens = 0;
    qint64 m_tokensAt = 0;
};
