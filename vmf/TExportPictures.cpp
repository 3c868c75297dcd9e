/*
 * Decides which picture files an export may use and counts the ones it leaves out. `Take` finds
 * the file, follows its links to the real path and tests that path's type, folder and kind; an
 * empty result has raised exactly one of the two counters.
 */
#include "vmf/TExportPictures.h"

#include <sys/stat.h>

#include <filesystem>

#include "VM/TPictureItem.h"

namespace {

// Lowers ASCII letters only, whatever the locale: "A.JPG" gives ".jpg", a name without an
// extension gives an empty string.
std::string Extension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    return extension;
}

// Whether `path` lies in `folder` or below it; both real paths.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // Whole path parts are compared, so "/a/bc" is not inside "/a/b", as a plain prefix test would
    // have it.
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (p == path.end() || *p != *f) {
            return false;
        }
    }
    return true;
}

}  // namespace

TExportPictures::TExportPictures(bool anywhere) : anywhere_(anywhere) {}

std::string TExportPictures::Take(const TVMNote& item) {
    const std::string found = TPictureItem::Find(item);
    if (found.empty()) {
        ++missing_;
        return {};
    }
    std::error_code error;
    // When the path cannot be resolved, `regular` stays false and the item counts as refused, not
    // as missing.
    const std::filesystem::path real = std::filesystem::canonical(found, error);
    struct stat info {};
    const bool regular = !error && ::stat(real.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    bool inside = anywhere_;
    if (!inside && regular) {
        // The folder is resolved as well, since a store reached through a link would not match the
        // picture's real path.
        const std::filesystem::path folder =
            std::filesystem::canonical(TPictureItem::StoreFolderOf(item), error);
        inside = !error && IsInside(real, folder);
    }
    // The kind is judged by the file's own name, after every link is followed, so that a link
    // named "cat.jpg" to another file is refused.
    if (!regular || !inside || !IsShownKind(found) || !IsShownKind(real.string())) {
        ++refused_;
        return {};
    }
    return real.string();
}

bool TExportPictures::IsShownKind(const std::string& path) {
    return TPictureItem::IsShownKind(path);
}

bool TExportPictures::BrowserShows(const std::string& path) {
    const std::string extension = Extension(path);
    return IsShownKind(path) && extension != ".wmf" && extension != ".emf";
}

std::string TExportPictures::MimeType(const std::string& path) {
    const std::string extension = Extension(path);
    if (extension == ".bmp") {
        return "image/bmp";
    }
    if (extension == ".ico") {
        return "image/x-icon";
    }
    // Any other extension ends here, ".wmf" included, so ask `BrowserShows` first.
    return "image/jpeg";
}
