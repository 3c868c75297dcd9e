#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TOutBuffer;
class TProgress;
class TStoreFile;
class TVMFolder;
class TVMNote;

/// Writes store files as one JSON document (docs/vmf-json.md), streaming: each item goes out
/// as soon as it is encoded, so that the document of a million notes never stands in memory.
/// Every item carries its kind, title, stamp and whole text; a text with a byte that has no
/// character also carries its bytes in Base64, so that nothing is lost.
class TJsonExport {
public:
    /// The version of the document's form that this writes.
    static constexpr int Version = 1;

    TJsonExport(TOutBuffer& out, TProgress& progress);

    /// Writes the whole document.
    void Write(const std::vector<TStoreFile>& files);

private:
    void WriteFile(const TStoreFile& file, bool last);
    void WriteFolder(const TVMFolder& folder, const char* kind, std::size_t indent,
                     const std::string& extra);
    void WriteFields(const TVMNote& item, const char* kind, std::size_t indent,
                     const std::string& extra);
    void CountOne();

    TOutBuffer& out_;
    TProgress& progress_;
    std::int64_t written_ = 0;
};
