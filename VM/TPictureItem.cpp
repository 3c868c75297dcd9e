/*
 * Turns an item's title into the path of an existing picture file. The title's bytes after the
 * prefix are converted to the file system's encoding, and the item's chain of parents supplies a
 * store folder. `Find` then tries candidate paths built from both and returns the first that
 * exists. Nothing is kept between calls, and an empty string stands for failure at each step.
 */
#include "VM/TPictureItem.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <vector>

#include "VM/TVestamoorFile.h"
#include "platform/FileSystem.h"
#include "platform/Windows1251.h"

bool TPictureItem::IsPicture(std::string_view title) {
    // By character codes: "IMG" and "Img" begin no picture item.
    return title.starts_with("img");
}

bool TPictureItem::IsPicture(const TVMNote& item) {
    return IsPicture(item.Title());
}

std::string TPictureItem::NameIn(std::string_view title) {
    // The prefix is not checked here, only the length: `substr(4)` would throw for a title under
    // four bytes.
    return title.size() > 4 ? std::string(title.substr(4)) : std::string();
}

std::string TPictureItem::PathIn(std::string_view title) {
    QString name;
    DecodeWindows1251(NameIn(title), name);
    return QFile::encodeName(name).toStdString();
}

std::string TPictureItem::Find(const TVMNote& item) {
    if (!IsPicture(item)) {
        return {};
    }
    return Find(PathIn(item.Title()), StoreFolderOf(item));
}

std::string TPictureItem::Find(const std::string& path, const std::string& storeFolder) {
    if (path.empty()) {
        return {};
    }
    std::vector<std::string> candidates{path};
    if (!storeFolder.empty()) {
        std::string slashed = path;
        std::replace(slashed.begin(), slashed.end(), '\\', '/');
        // Without a slash `rfind` gives `npos`, and adding 1 wraps to 0, so the whole name is
        // taken. "c:\pic\cat.jpg" becomes "c:/pic/cat.jpg" and yields "cat.jpg".
        const std::string last = slashed.substr(slashed.rfind('/') + 1);
        // An absolute path is tried beside the store by its last part alone.
        if (!path.starts_with('/')) {
            candidates.push_back(storeFolder + "/" + path);
            candidates.push_back(storeFolder + "/" + slashed);
        }
        // A name that ends in a separator names a folder, never a picture.
        if (!last.empty()) {
            candidates.push_back(storeFolder + "/" + last);
        }
    }
    for (const std::string& candidate : candidates) {
        if (FileExists(candidate)) {
            return candidate;
        }
    }
    return {};
}

std::string TPictureItem::StoreFolderOf(const TVMNote& item) {
    for (const TVMNote* at = &item; at != nullptr; at = at->Parent()) {
        const auto* file = dynamic_cast<const TVestamoorFile*>(at);
        if (file != nullptr && !file->FileName().empty()) {
            const std::string& name = file->FileName();
            const std::size_t slash = name.rfind('/');
            // "a/b" gives "a" and a bare "b" gives ".". "/b" needs its own case: an empty result
            // would mean no store folder to `Find`.
            return slash == std::string::npos ? "." : (slash == 0 ? "/" : name.substr(0, slash));
        }
    }
    return {};
}

bool TPictureItem::IsShownKind(const std::string& path) {
    // The extension of the last part of the path; a name that begins with its only dot (".jpg") has
    // none.
    const std::string name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        return false;
    }
    std::string extension = name.substr(dot);
    for (char& c : extension) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    return extension == ".bmp" || extension == ".ico" || extension == ".wmf" ||
           extension == ".emf" || extension == ".jpg" || extension == ".jpeg";
}
