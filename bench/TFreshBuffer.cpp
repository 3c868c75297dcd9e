/*
 * Maps anonymous memory, aligned to 2 MiB, and reads files into it back to back.
 * ReadIntoFreshPages adds up the file sizes, makes one buffer for the total and leaves it
 * untouched until the reads themselves fault its pages in.
 */
#include "bench/TFreshBuffer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;

std::size_t FileSize(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        throw std::runtime_error("cannot read " + path);
    }
    return static_cast<std::size_t>(info.st_size);
}

void ReadWhole(const std::string& path, char* into, std::size_t size) {
    const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) {
        throw std::runtime_error("cannot read " + path);
    }
    std::size_t done = 0;
    // A read may return fewer bytes than asked for, so the loop goes on from `done`. An early end
    // of file or an error leaves `done` short, and the check below throws after the handle is
    // closed.
    while (done < size) {
        const ssize_t n = ::read(handle, into + done, size - done);
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(handle);
    if (done != size) {
        throw std::runtime_error("cannot read " + path);
    }
}

}  // namespace

TFreshBuffer::TFreshBuffer(std::size_t size) {
    // One huge page more than the rounded size leaves room to start on a multiple of it.
    const std::size_t pages = (size + HugePage - 1) / HugePage * HugePage;
    // For a size of 3 MiB, `pages` is 4 MiB and the mapping 6 MiB.
    mapped_ = pages + HugePage;
    base_ = ::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base_ == MAP_FAILED) {
        throw std::runtime_error("no memory for a buffer");
    }
    const auto start = reinterpret_cast<std::uintptr_t>(base_);
    // Rounds up to a multiple of 2 MiB: a mapping at 5 MiB puts the data at 6 MiB. Less than one
    // huge page is skipped, so `pages` bytes still fit.
    data_ = reinterpret_cast<char*>((start + HugePage - 1) & ~(HugePage - 1));
    ::madvise(data_, pages, MADV_HUGEPAGE);
}

TFreshBuffer::~TFreshBuffer() {
    ::munmap(base_, mapped_);
}

std::unique_ptr<TFreshBuffer> ReadIntoFreshPages(const std::vector<std::string>& paths) {
    std::vector<std::size_t> sizes;
    std::size_t total = 0;
    for (const std::string& path : paths) {
        sizes.push_back(FileSize(path));
        total += sizes.back();
    }
    auto buffer = std::make_unique<TFreshBuffer>(total);
    std::size_t at = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        ReadWhole(paths[i], buffer->Data() + at, sizes[i]);
        at += sizes[i];
    }
    // Keeps the compiler from treating the filled buffer as unused. With a total of 0, byte 0 is
    // still mapped thanks to the extra huge page.
    benchmark::DoNotOptimize(buffer->Data()[total > 0 ? total - 1 : 0]);
    return buffer;
}
