#pragma once

#include <string>
#include <vector>

class TProgress;
class TStoreFile;
class TVMFolder;

/// Writes store files that are too large for one page as a folder of linked pages that each
/// open at once: "index.html" with the tree of the folders and their counts, and a page for
/// each folder with the path to it, its own text, links to its sub-folders and its notes, cut
/// into pages of `NotesPerPage` notes, each linked to the next. Pages look and read as the one
/// page of `THtmlExport` does.
class THtmlPages {
public:
    /// The notes of one page.
    static constexpr int NotesPerPage = 2000;

    /// Whether `files` hold more than a browser opens at once as one page: more than 20,000
    /// items, or more than 64 MiB of text.
    static bool TooLarge(const std::vector<TStoreFile>& files);

    THtmlPages(TProgress& progress, bool anyPicture);

    /// Writes the pages into `folder`, which must be new and empty. Fails with `EToolError`.
    void Write(const std::vector<TStoreFile>& files, const std::string& folder);

private:
    struct TCrumb {
        std::string Title;
        std::string Page;
    };

    std::string IndexOf(const TVMFolder& folder, int& page);
    void WritePages(const TVMFolder& folder, int& page, std::vector<TCrumb> crumbs);

    TProgress& progress_;
    bool anyPicture_;
    std::string folder_;
};
