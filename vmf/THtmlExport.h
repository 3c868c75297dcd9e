#pragma once

#include <string>
#include <vector>

class TOutBuffer;
class TProgress;
class TStoreFile;
class TVMFolder;
class TVMNote;

/// Writes store files as one self-contained HTML page: the tree as sections that open and
/// close (HTML's own `details`, so the page needs no script), each item with its date and its
/// text escaped, and the pictures of picture notes linked. The page's style is in the page.
class THtmlExport {
public:
    THtmlExport(TOutBuffer& out, TProgress& progress);

    /// Writes the whole page.
    void Write(const std::vector<TStoreFile>& files);

private:
    void WriteHead(const std::vector<TStoreFile>& files);
    void WriteFolder(const TVMFolder& folder, const std::string& storeFolder, bool isFile);
    void WriteNote(const TVMNote& note, const std::string& storeFolder);
    void WriteSummary(const TVMNote& item, const std::string& count);
    void WriteBody(const TVMNote& item, const std::string& storeFolder);
    void WritePicture(const std::string& name, const std::string& storeFolder);

    TOutBuffer& out_;
    TProgress& progress_;
    long long written_ = 0;
};
