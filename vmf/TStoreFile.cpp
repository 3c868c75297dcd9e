/*
 * Ties a store file's path to the folder read from it, which it owns and passes on when moved.
 */
#include "vmf/TStoreFile.h"

#include <strings.h>

#include <utility>

#include "VM/TVestamoorFile.h"

TStoreFile::TStoreFile(std::string path, std::unique_ptr<TVestamoorFile> folder)
    : path_(std::move(path)), folder_(std::move(folder)) {}

// Defaulted here, where TVestamoorFile is complete, as unique_ptr needs that to delete the folder.
TStoreFile::~TStoreFile() = default;
TStoreFile::TStoreFile(TStoreFile&&) noexcept = default;
TStoreFile& TStoreFile::operator=(TStoreFile&&) noexcept = default;

std::string TStoreFile::Name() const {
    const std::size_t slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

bool TStoreFile::IsTrash() const {
    return ::strcasecmp(Name().c_str(), "Trash.DAT") == 0;
}
