/*
 * Drops files from the kernel's page cache and checks that they are gone, so that a later read has
 * to fetch them again. Each file is flushed, dropped and then counted page by page; pages that
 * remain after two tries raise an error instead of letting a half-cached file pass as evicted.
 */
#include "bench/PageCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace {

// The pages of the open file `handle` of `size` bytes that the page cache holds.
std::size_t CachedPages(int handle, std::size_t size) {
    // mmap refuses a length of zero, and an empty file has no pages to count.
    if (size == 0) {
        return 0;
    }
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, handle, 0);
    if (mapped == MAP_FAILED) {
        throw std::runtime_error("cannot map a file to see what the page cache holds of it");
    }
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // mincore fills one byte per page, a partial last page included: with pages of 4096 bytes, a
    // file of 4097 needs 2.
    std::vector<unsigned char> resident((size + page - 1) / page);
    const int looked = ::mincore(mapped, size, resident.data());
    ::munmap(mapped, size);
    if (looked != 0) {
        throw std::runtime_error("cannot see what the page cache holds of a file");
    }
    std::size_t cached = 0;
    for (const unsigned char flags : resident) {
        // Only the lowest bit tells whether the page is resident.
        cached += flags & 1;
    }
    return cached;
}

void Evict(const std::string& path) {
    const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (handle < 0 || ::fstat(handle, &info) != 0) {
        throw std::runtime_error("cannot open " + path);
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    std::size_t cached = 0;
    // Pages that are still to be written cannot be dropped; a second try finds them written.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ::fdatasync(handle);
        ::posix_fadvise(handle, 0, 0, POSIX_FADV_DONTNEED);
        cached = CachedPages(handle, size);
        if (cached == 0) {
            break;
        }
    }
    ::close(handle);
    if (cached != 0) {
        throw std::runtime_error("the page cache keeps " + std::to_string(cached) + " pages of " +
                                 path + " (a file system whose pages cannot be dropped?)");
    }
}

}  // namespace

void EvictFromPageCache(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        Evict(path);
    }
}
