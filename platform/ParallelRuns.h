#pragma once

#include <cstddef>
#include <functional>

/// How many runs `count` items are best looked at in: as many as the machine has cores (at
/// most eight) and the count is worth, one run for every 50,000 items, so that a small count
/// starts no thread at all.
std::size_t RunsFor(std::size_t count);

/// Calls `run(r, begin, end)` for each of `runs` consecutive runs of the positions 0 to
/// `count` - 1, each on a thread of its own, the first on the calling thread, and returns when
/// all have ended. `run` must not throw.
void InRuns(std::size_t count, std::size_t runs,
            const std::function<void(std::size_t, std::size_t, std::size_t)>& run);
