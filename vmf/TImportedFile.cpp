/*
 * Defines the destructor and moves where TVestamoorFile is complete, since unique_ptr cannot
 * delete a type that is only declared.
 */
#include "vmf/TImportedFile.h"

#include <utility>

#include "VM/TVestamoorFile.h"

TImportedFile::TImportedFile(std::string name, std::unique_ptr<TVestamoorFile> folder)
    : name_(std::move(name)), folder_(std::move(folder)) {}

TImportedFile::~TImportedFile() = default;
TImportedFile::TImportedFile(TImportedFile&&) noexcept = default;
TImportedFile& TImportedFile::operator=(TImportedFile&&) noexcept = default;
