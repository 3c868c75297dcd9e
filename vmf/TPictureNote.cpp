/*
 * Recognises picture titles and looks for the file they name, trying several paths in turn and
 * returning the first that exists.
 */
#include "vmf/TPictureNote.h"

#include <algorithm>
#include <vector>

#include "platform/FileSystem.h"

bool TPictureNote::IsPicture(std::string_view title) {
    return title.starts_with("img");
}

std::string TPictureNote::NameIn(std::string_view title) {
    // The fourth character is dropped whatever it is.
    return title.size() > 4 ? std::string(title.substr(4)) : std::string();
}

std::string TPictureNote::Find(const std::string& name, const std::string& storeFolder) {
    if (name.empty()) {
        return {};
    }
    std::string slashed = name;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    const std::string last = slashed.substr(slashed.rfind('/') + 1);
    std::vector<std::string> candidates{name};
    if (!name.starts_with('/')) {
        candidates.push_back(storeFolder + "/" + name);
        candidates.push_back(storeFolder + "/" + slashed);
    }
    // With the store in "/s", the name "c:\pic\cat.jpg" is last tried as "/s/cat.jpg".
    candidates.push_back(storeFolder + "/" + last);
    for (const std::string& candidate : candidates) {
        // A name that ends in a slash has no last part and is never looked up.
        if (!last.empty() && FileExists(candidate)) {
            return candidate;
        }
    }
    return {};
}
