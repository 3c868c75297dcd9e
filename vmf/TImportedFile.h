#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

class TVestamoorFile;

/// A store file that an import has built in memory, before it is written.
class TImportedFile {
public:
    TImportedFile(std::string name, std::unique_ptr<TVestamoorFile> folder);
    ~TImportedFile();
    TImportedFile(TImportedFile&&) noexcept;
    TImportedFile& operator=(TImportedFile&&) noexcept;

    /// The file name the input gives for it ("Work.VMF"), empty when it gives none.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    TVestamoorFile& Folder() const { return *folder_; }

    /// The item count the exported file's header held, when the input says.
    const std::optional<long long>& HeaderCount() const { return headerCount_; }
    void SetHeaderCount(long long count) { headerCount_ = count; }

private:
    std::string name_;
    std::unique_ptr<TVestamoorFile> folder_;
    std::optional<long long> headerCount_;
};
