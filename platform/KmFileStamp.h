#pragma once

#include <QString>

#include <cstdint>

// What tells one state of a file from another: a save replaces the file, so
// its inode changes; a write in place changes its size or modification time.
struct KmFileStamp
{
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0; // nanoseconds since the epoch

    bool operator==(const KmFileStamp &other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode && size == other.size
               && modifiedNs == other.modifiedNs;
    }
    bool operator!=(const KmFileStamp &other) const { return !(*this == other); }
};

namespace KmPlatform {

// The stamp of the file at path now (exists false when there is none).
KmFileStamp fileStamp(const QString &path);

} // namespace KmPlatform
