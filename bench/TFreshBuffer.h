#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

/// A buffer of pages that no one has touched yet, of the page size the store heap uses: aligned
/// to 2 MiB and advised for huge pages, as the heap's chunks are. Reading a file into it faults
/// its pages in as the store's memory is faulted in when the store opens the file.
class TFreshBuffer {
public:
    /// The page size the store heap's chunks ask for, as the table names it.
    static constexpr const char* PageName = "2 MiB pages";

    explicit TFreshBuffer(std::size_t size);
    ~TFreshBuffer();
    TFreshBuffer(const TFreshBuffer&) = delete;
    TFreshBuffer& operator=(const TFreshBuffer&) = delete;

    char* Data() const { return data_; }

private:
    void* base_;
    std::size_t mapped_;
    char* data_;
};

/// Reads the files whole, one after the other, into one fresh buffer, as the store puts what
/// it reads from several files into the same chunks; throws when a file cannot be read.
std::unique_ptr<TFreshBuffer> ReadIntoFreshPages(const std::vector<std::string>& paths);
