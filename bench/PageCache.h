#pragma once

#include <string>
#include <vector>

/// Puts `paths` out of the system's page cache, so that the next read of them comes from the
/// disk: each file's data is written back, then dropped with posix_fadvise(DONTNEED), and then
/// checked with mincore. Throws std::runtime_error when any page stays cached, as on a file
/// system whose pages cannot be dropped (tmpfs), which would make a cold row a warm one.
void EvictFromPageCache(const std::vector<std::string>& paths);
