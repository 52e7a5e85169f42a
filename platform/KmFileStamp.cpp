/*
 * Takes a file's state from a single stat() call, which follows symbolic links to their target.
 */
#include "KmFileStamp.h"

#include <QFile>

#include <sys/stat.h>

KmFileStamp KmPlatform::fileStamp(const QString &path)
{
    KmFileStamp stamp;
    struct stat st;
    // Any failure, not only a missing file, gives the default stamp, so two failures compare
    // equal.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = uint64_t(st.st_dev);
    stamp.inode = uint64_t(st.st_ino);
    stamp.size = int64_t(st.st_size);
    // Widened before multiplying: 2 s and 5 ns give 2000000005.
    stamp.modifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + int64_t(st.st_mtim.tv_nsec);
    return stamp;
}
