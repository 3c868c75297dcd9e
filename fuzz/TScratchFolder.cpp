/*
 * Makes a uniquely named folder on construction and deletes the whole tree on destruction. The
 * static helpers work on any path, and a failure to create the folder or to open a file for
 * reading ends the process through FuzzFail.
 */
#include "fuzz/TScratchFolder.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "fuzz/StoreChecks.h"

namespace {

std::filesystem::path ScratchParent() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) {
        return "/dev/shm";
    }
    return std::filesystem::temp_directory_path();
}

}  // namespace

TScratchFolder::TScratchFolder() {
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string and holds
    // the real name afterwards.
    std::string pattern = (ScratchParent() / "vestamoor-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        FuzzFail("cannot make a scratch folder");
    }
    path_ = pattern;
}

TScratchFolder::~TScratchFolder() {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> TScratchFolder::Entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // A folder that can't be opened gives an empty list.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void TScratchFolder::Write(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        FuzzFail("cannot write " + path.string());
    }
}

std::string TScratchFolder::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        FuzzFail("cannot read " + path.string());
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
