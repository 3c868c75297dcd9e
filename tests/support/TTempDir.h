#pragma once

#include <filesystem>
#include <string>

/// A fresh, empty folder for one test, removed with everything in it when the object goes.
class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    /// The path of a file or folder inside this folder, as the store spells paths.
    std::string File(const std::string& name) const;

    /// Writes bytes to a file inside this folder and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;

    /// Reads a whole file inside this folder (or any path) as bytes.
    static std::string Read(const std::string& path);

private:
    std::filesystem::path path_;
};
