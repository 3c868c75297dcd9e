/*
 * Writes a list of generated files below a corpus folder or, with --check, compares the files on
 * disk with freshly built bytes and writes nothing. Both modes build an entry's bytes in memory
 * first, so they work from the same contents. Failures are counted rather than ending the run, so
 * one run names each bad file before the exit status is settled.
 */
#include "fuzz/generators/CorpusFiles.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

std::string ReadFile(const std::string& path, bool& found) {
    std::ifstream in(path, std::ios::binary);
    found = static_cast<bool>(in);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Opening a stream creates no folders, so the subfolder in a file's path must exist already.
bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int WriteOrCheckCorpus(int argc, char** argv, const std::vector<TCorpusFile>& files) {
    // The option counts only before a folder: a lone --check is taken as the folder's name.
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: %s [--check] <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::string corpus = argv[argc - 1];
    int failures = 0;
    for (const TCorpusFile& file : files) {
        const std::string path = corpus + "/" + file.Path;
        const std::string bytes = file.Build();
        if (!check) {
            if (!WriteFile(path, bytes)) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                ++failures;
            }
            continue;
        }
        bool found = false;
        const std::string saved = ReadFile(path, found);
        if (!found || saved != bytes) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(),
                         found ? "differs from what the generator makes" : "missing");
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
