/*
 * Runs this program again through a shell pipe and parses one number from its output, after a 512
 * MiB mapping has been written and released so that the child starts on recently used memory.
 */
#include "bench/FreshProcess.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

void PrimeFreeMemory() {
    // More than any one process of the bench takes: the peers' trees of the big store.
    constexpr std::size_t Bytes = std::size_t{512} << 20;
    void* memory =
        ::mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        return;
    }
    ::madvise(memory, Bytes, MADV_HUGEPAGE);
    auto* bytes = static_cast<volatile char*>(memory);
    // One write in each 4096-byte step makes the kernel supply memory there; volatile keeps the
    // compiler from dropping the writes.
    for (std::size_t at = 0; at < Bytes; at += 4096) {
        bytes[at] = 1;
    }
    ::munmap(memory, Bytes);
}

double InFreshProcess(const std::vector<std::string>& arguments) {
    PrimeFreeMemory();
    // The pid is spelled out because "self" would mean the shell that popen starts.
    std::string command = "/proc/" + std::to_string(::getpid()) + "/exe";
    for (const std::string& argument : arguments) {
        command += " '" + argument + "'";
    }
    FILE* child = ::popen(command.c_str(), "r");
    double value = 0;
    bool read = false;
    if (child != nullptr) {
        read = std::fscanf(child, "%lf", &value) == 1;
        // pclose comes first so that the child is reaped even when no number was read.
        read = ::pclose(child) == 0 && read;
    }
    if (!read) {
        throw std::runtime_error("a fresh process printed no figure: " + command);
    }
    return value;
}
