#include "platform/ParallelRuns.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace {

// Fewer items than this are looked at on the calling thread alone: starting threads would cost
// more than it saves.
constexpr std::size_t ItemsPerThread = 50'000;

}  // namespace

std::size_t RunsFor(std::size_t count) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::min({cores, std::size_t{8}, count / ItemsPerThread + 1});
}

void InRuns(std::size_t count, std::size_t runs,
            const std::function<void(std::size_t, std::size_t, std::size_t)>& run) {
    const std::size_t share = (count + runs - 1) / runs;
    std::vector<std::thread> helpers;
    for (std::size_t r = 1; r < runs; ++r) {
        helpers.emplace_back(run, r, std::min(count, r * share), std::min(count, (r + 1) * share));
    }
    run(0, 0, std::min(count, share));
    for (std::thread& helper : helpers) {
        helper.join();
    }
}
