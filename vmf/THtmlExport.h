#pragma once

#include <string>
#include <vector>

#include "vmf/TExportPictures.h"

class TOutBuffer;
class TProgress;
class TStoreFile;
class TVMFolder;
class TVMNote;

/// Writes store files as one self-contained HTML page in Russian, as the window speaks: the tree
/// as sections that open and close (HTML's own `details`, so the page needs no script), each
/// item with its date and its text escaped, its line breaks as written, and the pictures of
/// picture notes in the page itself (those `TExportPictures` lets the export take). The page's
/// style is in the page.
class THtmlExport {
public:
    /// `anyPicture` lets pictures from outside the store file's folder into the page.
    THtmlExport(TOutBuffer& out, TProgress& progress, bool anyPicture);

    /// Writes the whole page.
    void Write(const std::vector<TStoreFile>& files);

    /// The pieces of a page, for pages of a larger export (`THtmlPages`): the head with its
    /// title and the line below it (HTML), a note, a folder's own text after its title, and the
    /// end.
    void BeginPage(const std::string& title, const std::string& line, bool tools);
    void WriteNote(const TVMNote& note);
    void WriteBody(const TVMNote& item);
    void EndPage();

    /// `count` things in Russian, in the form the number asks for: "1 заметка", "3 заметки",
    /// "5 заметок".
    static std::string Russian(long long count, const char* one, const char* few, const char* many);

private:
    void WriteHead(const std::vector<TStoreFile>& files);
    void WriteFolder(const TVMFolder& folder, bool isFile);
    void WriteSummary(const TVMNote& item, const std::string& count);
    void WritePicture(const TVMNote& item);

    TOutBuffer& out_;
    TProgress& progress_;
    TExportPictures pictures_;
    long long written_ = 0;
};
