#pragma once

#include <cstdint>

/// Watches how far the memory that this process keeps resident rises above where it stood when
/// the object was made: the peak is reset then (Linux clears it on request), so that what the
/// process took before does not count. Reads fail as zero.
class TPeakMemory {
public:
    TPeakMemory();

    /// The highest resident size since construction, less the resident size at construction.
    std::int64_t RiseBytes() const;

private:
    std::int64_t start_;
};
