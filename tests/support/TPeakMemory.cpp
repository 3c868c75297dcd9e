#include "tests/support/TPeakMemory.h"

#include <fstream>
#include <string>

namespace {

// A "Vm...:   123 kB" line of /proc/self/status, in bytes.
std::int64_t StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stoll(line.substr(field.size() + 1)) * 1024;
        }
    }
    return 0;
}

}  // namespace

TPeakMemory::TPeakMemory() {
    // Writing 5 resets the peak resident size to the present one.
    std::ofstream("/proc/self/clear_refs") << "5";
    start_ = StatusBytes("VmRSS");
}

std::int64_t TPeakMemory::RiseBytes() const {
    return StatusBytes("VmHWM") - start_;
}
