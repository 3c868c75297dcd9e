// Writes the hostile pictures of the fuzz corpus into a corpus folder, or with --check
// compares the files that are there with what it would write (see CorpusFiles.h).
//
//     make_hostile_pictures [--check] <corpus folder>

#include <string>
#include <vector>

#include "fuzz/generators/CorpusFiles.h"
#include "fuzz/generators/HostileMetafiles.h"
#include "fuzz/generators/HostilePictures.h"

namespace {

std::vector<TCorpusFile> HostileFiles() {
    std::vector<TCorpusFile> files;
    for (const int scans : {20, 200, 2000}) {
        files.push_back(
            {"picture_jpeg/progressive-8192x8192-" + std::to_string(scans) + "-empty-scans.jpg",
             [scans] { return ProgressiveJpegWithEmptyScans(8192, 8192, scans); }});
    }
    // Small enough that its coefficients fit the decoder's memory, so that only the count of
    // its scans stops it.
    files.push_back({"picture_jpeg/progressive-4096x4096-2000-empty-scans.jpg",
                     [] { return ProgressiveJpegWithEmptyScans(4096, 4096, 2000); }});
    files.push_back({"picture_jpeg/progressive-colour-8192x8192-one-empty-scan.jpg",
                     [] { return ProgressiveColourJpeg(8192, 8192); }});
    files.push_back(
        {"picture_ico/png-8000x8000-in-icon.ico", [] { return IconHoldingBlankPng(8000, 8000); }});
    for (const int points : {100, 300, 1000}) {
        files.push_back({"metafile/hostile-zigzag-" + std::to_string(points) + "-points.emf",
                         [points] { return ZigZagPolygon(points, false); }});
    }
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

}  // namespace

int main(int argc, char** argv) {
    return WriteOrCheckCorpus(argc, argv, HostileFiles());
}
