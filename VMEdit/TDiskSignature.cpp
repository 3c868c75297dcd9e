/*
 * Fills a signature from one stat call, so its fields belong to the same moment.
 */
#include "VMEdit/TDiskSignature.h"

#include <sys/stat.h>

TDiskSignature TDiskSignature::Of(const std::string& path) {
    struct stat info {};
    TDiskSignature signature;
    // Any failure of stat, not just a missing file, gives the signature with Exists false.
    if (::stat(path.c_str(), &info) != 0) {
        return signature;
    }
    signature.Exists = true;
    signature.Device = info.st_dev;
    signature.Inode = info.st_ino;
    signature.Size = info.st_size;
    // 2 seconds and 5 nanoseconds become 2000000005; widening before the multiplication keeps it
    // in 64 bits.
    signature.ModifiedNs =
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    return signature;
}
