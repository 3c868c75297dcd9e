#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

    /// A picture file that goes beside the new store file under `name`, which its picture note
    /// names.
    struct TPicture {
        std::string Source;
        std::string Name;
    };

    /// The pictures to copy beside the new store file, in order.
    const std::vector<TPicture>& Pictures() const { return pictures_; }

    /// The name under which `source` goes beside the store file: its own name, numbered when
    /// another picture took that name already; the same name for the same file.
    std::string AddPicture(const std::string& source);

private:
    std::string name_;
    std::unique_ptr<TVestamoorFile> folder_;
    std::optional<long long> headerCount_;
    std::vector<TPicture> pictures_;
};
