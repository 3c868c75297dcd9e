#pragma once

#include <string>
#include <vector>

#include "vmf/TFrontMatter.h"
#include "vmf/TImportedFile.h"

class TImportText;
class TVMFolder;
class TVMNote;

/// Builds a store file from a tree of folders and Markdown files: the form `TMarkdownExport`
/// writes, which comes back with the same tree, texts and dates, and a plain tree from another
/// note program, where a file's name is its note's title, its text the note's text, and its
/// time of change the note's date. Hidden entries, other files and links to folders are passed
/// over; sub-folders come before notes, in the order of their positions where the front matter
/// gives them, then by name.
class TMarkdownImport {
public:
    explicit TMarkdownImport(TImportText& texts);

    /// The store file that the tree in `folder` makes. Fails with `EToolError`: exit status 2
    /// for a file it cannot read, 1 for folders nested deeper than a store file holds.
    TImportedFile Read(const std::string& folder);

    /// Whether `folder` is the export of one store file: its index says so.
    static bool IsStoreFolder(const std::string& folder);

private:
    struct TEntry {
        std::string Path;
        std::string Name;
        bool IsFolder = false;
        TFrontMatter Matter;
        std::string Body;
        long long Position = 0;
        // The file whose time of change dates the item when the front matter gives no date.
        std::string Dated;
    };

    void ReadFolder(const std::string& dir, TVMFolder& folder, int level,
                    const std::string& itemPath);
    std::vector<TEntry> EntriesOf(const std::string& dir) const;
    void Fill(TVMNote& item, const TEntry& entry, const std::string& itemPath);
    static TEntry EntryOf(const std::string& path, bool isFolder);

    TImportText& texts_;
};
