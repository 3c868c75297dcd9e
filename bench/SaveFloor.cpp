/*
 * Times one durable replacement of a file: the bytes go to a temporary name, are synced, and only
 * then take the target's name.
 */
#include "bench/SaveFloor.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "bench/BenchClock.h"
#include "bench/StoreFixtures.h"

double WriteWithFsync(const std::string& bytes, bool handOn) {
    constexpr std::size_t Step = std::size_t{4} << 20;
    const std::string folder = BenchInputs().Scratch;
    const std::string target = folder + "/Written.VMF";
    const std::string temp = folder + "/.Written.tmp";
    return Milliseconds([&] {
        const int handle = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const std::size_t step = handOn ? Step : bytes.size();
        // A failed open skips this loop and throws below; 10 MiB handed on goes out as 4, 4 and 2
        // MiB.
        for (std::size_t at = 0; handle >= 0 && at < bytes.size(); at += step) {
            const std::size_t n = std::min(step, bytes.size() - at);
            if (::write(handle, bytes.data() + at, n) != static_cast<ssize_t>(n)) {
                throw std::runtime_error("cannot write " + temp);
            }
            // This starts write-back of the range without waiting for it to finish and writes no
            // file metadata, so the fsync below is still needed.
            if (handOn) {
                ::sync_file_range(handle, static_cast<off_t>(at), static_cast<off_t>(n),
                                  SYNC_FILE_RANGE_WRITE);
            }
        }
        if (handle < 0 || ::fsync(handle) != 0) {
            throw std::runtime_error("cannot write " + temp);
        }
        ::close(handle);
        ::rename(temp.c_str(), target.c_str());
        // The new name lives in the folder, which the file's own fsync need not cover.
        const int folderHandle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(folderHandle);
        ::close(folderHandle);
    });
}
