/*
 * Holds an imported store file and picks the names for the pictures that go with it.
 */
#include "vmf/TImportedFile.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "VM/TVestamoorFile.h"

TImportedFile::TImportedFile(std::string name, std::unique_ptr<TVestamoorFile> folder)
    : name_(std::move(name)), folder_(std::move(folder)) {}

// The destructor and moves are defined here because the header only declares TVestamoorFile, and
// deleting it through unique_ptr needs the full type.
TImportedFile::~TImportedFile() = default;
TImportedFile::TImportedFile(TImportedFile&&) noexcept = default;
TImportedFile& TImportedFile::operator=(TImportedFile&&) noexcept = default;

std::string TImportedFile::AddPicture(const std::string& source) {
    for (const TPicture& picture : pictures_) {
        if (picture.Source == source) {
            return picture.Name;
        }
    }
    const std::filesystem::path path(source);
    std::string name = path.filename().string();
    // Each try starts again from the source's own name, so numbers do not pile up: a second
    // "cat.jpg" from another folder becomes "cat (2).jpg", a third "cat (3).jpg".
    for (int n = 2;; ++n) {
        const bool taken = std::any_of(pictures_.begin(), pictures_.end(),
                                       [&](const TPicture& p) { return p.Name == name; });
        if (!taken) {
            break;
        }
        name = path.stem().string() + " (" + std::to_string(n) + ")" + path.extension().string();
    }
    pictures_.push_back({source, name});
    return name;
}
