#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstdint>

/// Limits the files that this process writes to `bytes` bytes for the life of the object, as a
/// disk that fills up after `bytes` bytes would: a write past the limit fails with EFBIG (the
/// signal SIGXFSZ that would end the process is ignored meanwhile). The limit holds for every
/// file, whichever code writes it, so it reaches writes into which no failing stream can be
/// slipped, such as the trash's write at its deletion.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(std::uint64_t bytes);
    ~TFileSizeLimit();
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit old_{};
    struct sigaction oldAction_ {};
};
