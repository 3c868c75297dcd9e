// Writes the hostile pictures of the fuzz corpus into a corpus folder, or with --check
// compares the files that are there with what it would write, so that a test notices when the
// saved corpus and its generator part ways.
//
//     make_hostile_pictures [--check] <corpus folder>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/generators/HostileMetafiles.h"
#include "fuzz/generators/HostilePictures.h"

namespace {

// Pairs a path below the corpus folder with the function that makes its bytes. Building waits
// until main reaches the entry, so the bytes of only one file are held at a time.
struct THostileFile {
    std::string Path;
    std::function<std::string()> Build;
};

// Writing and checking both walk this one list. A changed size or count changes the path too, and
// a file left under its old path is noticed by neither mode, since files outside the list are not
// looked at.
std::vector<THostileFile> HostileFiles() {
    std::vector<THostileFile> files;
    // The lambda takes `scans` by value because it runs after this loop has ended; 20 gives
    // "progressive-8192x8192-20-empty-scans.jpg".
    for (const int scans : {20, 200, 2000}) {
        files.push_back(
            {"picture_jpeg/progressive-8192x8192-" + std::to_string(scans) + "-empty-scans.jpg",
             [scans] { return ProgressiveJpegWithEmptyScans(8192, 8192, scans); }});
    }
    // Small enough that its coefficients fit the decoder's memory, so that only the count of
    // its scans stops it.
    files.push_back({"picture_jpeg/progressive-4096x4096-2000-empty-scans.jpg",
                     [] { return ProgressiveJpegWithEmptyScans(4096, 4096, 2000); }});
    // Three components of 1024 x 1024 blocks with 64 coefficients each make about 201 million
    // coefficients, 384 MiB at two bytes apiece.
    files.push_back({"picture_jpeg/progressive-colour-8192x8192-one-empty-scan.jpg",
                     [] { return ProgressiveColourJpeg(8192, 8192); }});
    files.push_back(
        {"picture_ico/png-8000x8000-in-icon.ico", [] { return IconHoldingBlankPng(8000, 8000); }});
    for (const int points : {100, 300, 1000}) {
        files.push_back({"metafile/hostile-zigzag-" + std::to_string(points) + "-points.emf",
                         [points] { return ZigZagPolygon(points, false); }});
    }
    // The second argument goes with the extension: true for this .wmf, false for the .emf files
    // above.
    files.push_back(
        {"metafile/hostile-zigzag-100-points.wmf", [] { return ZigZagPolygon(100, true); }});
    for (const int points : {300, 1000}) {
        files.push_back({"metafile/hostile-star-" + std::to_string(points) + "-points-clip.emf",
                         [points] { return StarClipThenRectangle(points); }});
    }
    files.push_back({"metafile/hostile-200-rotated-texts-4000-pixels.emf",
                     [] { return RotatedText(200, 4000); }});
    files.push_back(
        {"metafile/hostile-polyline-100000-points.emf", [] { return LongPolyline(100000); }});
    return files;
}

// `found` tells whether the file opened, so an empty file counts as found and a missing one gives
// an empty string.
std::string ReadFile(const std::string& path, bool& found) {
    std::ifstream in(path, std::ios::binary);
    found = static_cast<bool>(in);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Creates no folders: a missing subfolder fails the open, then the write, and gives false.
bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    // A lone argument is taken as the folder, whatever it says.
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: %s [--check] <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::string corpus = argv[argc - 1];
    int failures = 0;
    // A failure does not end the loop, so one run names every file that fails.
    for (const THostileFile& file : HostileFiles()) {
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
    // 1 stands for any number of failed files; 2 is kept for wrong usage.
    return failures == 0 ? 0 : 1;
}
