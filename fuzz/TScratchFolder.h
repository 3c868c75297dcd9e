#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// A folder for the files of one fuzz target, removed with everything in it when the object
/// goes. It lies in a memory filesystem where there is one, since the store syncs every file it
/// saves and a disk would make each run wait for that.
class TScratchFolder {
public:
    TScratchFolder();
    ~TScratchFolder();
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    /// The names of the entries of `folder`, sorted.
    static std::vector<std::string> Entries(const std::filesystem::path& folder);

    /// Writes `bytes` to `path`, replacing what was there.
    static void Write(const std::filesystem::path& path, std::string_view bytes);

    /// The bytes of the file `path`.
    static std::string Read(const std::filesystem::path& path);

private:
    std::filesystem::path path_;
};
