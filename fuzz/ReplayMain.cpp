// Runs saved fuzz inputs through a target's entry point in builds without libFuzzer (g++), so
// that every corpus file and every input of a fixed crash is tried again by the tests.
// Arguments are files or folders; a folder stands for every regular file below it, except
// hidden ones such as the ".gitkeep" that keeps an empty folder of fixed crashes in git.
//
// The replay fails when an argument names nothing, or when no input at all was replayed, so
// that a mistyped path or an emptied corpus cannot pass unnoticed.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<char> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void RunOne(const std::filesystem::path& path, int& count) {
    const std::vector<char> bytes = ReadFile(path);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ++count;
}

bool Hidden(const std::filesystem::path& path) {
    return path.filename().string().front() == '.';
}

// The inputs below a folder, in name order, so that every run replays them alike.
std::vector<std::filesystem::path> InputsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && !Hidden(entry.path())) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    int count = 0;
    bool missing = false;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg = argv[i];
        std::error_code ec;
        if (std::filesystem::is_directory(arg, ec)) {
            for (const auto& file : InputsIn(arg)) {
                RunOne(file, count);
            }
        } else if (std::filesystem::is_regular_file(arg, ec)) {
            RunOne(arg, count);
        } else {
            std::fprintf(stderr, "replay: no file or folder %s\n", argv[i]);
            missing = true;
        }
    }
    std::printf("replayed %d inputs\n", count);
    if (count == 0) {
        std::fprintf(stderr, "replay: nothing was replayed\n");
    }
    return missing || count == 0 ? 1 : 0;
}
