// Writes the long and wide stores of the fuzz corpus into a corpus folder, or with --check
// compares the files that are there with what it would write (see CorpusFiles.h).
//
//     make_hostile_stores [--check] <corpus folder>

#include <string>
#include <vector>

#include "fuzz/generators/CorpusFiles.h"
#include "fuzz/generators/HostileStores.h"

namespace {

constexpr std::size_t MiB = std::size_t{1} << 20;

std::vector<TCorpusFile> HostileFiles() {
    std::vector<TCorpusFile> files;
    // The store file as opening reads it, and the same bytes as the trash file.
    for (const char* target : {"store_file", "trash"}) {
        const std::string folder = std::string(target) + "/";
        files.push_back(
            {folder + "long-title-1MiB-of-NUL.VMF", [] { return StoreWithLongTitle(MiB, '\0'); }});
        files.push_back({folder + "long-title-1MiB-printable.VMF",
                         [] { return StoreWithLongTitle(MiB, 'x'); }});
        files.push_back({folder + "wide-10000-notes-1000-folders.VMF",
                         [] { return WideStore(10'000, 1'000); }});
    }
    // The programs of the tree builder, for the round trips through the store and through JSON.
    for (const char* target : {"roundtrip", "vmf_json"}) {
        const std::string folder = std::string(target) + "/";
        files.push_back(
            {folder + "long-title-64KiB-of-NUL", [] { return BuilderLongTitle('\0'); }});
        files.push_back(
            {folder + "long-title-64KiB-printable", [] { return BuilderLongTitle('x'); }});
        files.push_back({folder + "wide-10000-notes-1000-folders",
                         [] { return BuilderWideFolder(10'000, 1'000); }});
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    return WriteOrCheckCorpus(argc, argv, HostileFiles());
}
