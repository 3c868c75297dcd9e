#pragma once

#include <string>
#include <vector>

class TConsole;
class TFileNamer;
class TProgress;
class TStoreFile;
class TVMFolder;
class TVMNote;

/// Writes store files as a tree of Markdown files: a folder per folder and a ".md" file per
/// note, named after the titles; each file begins with front matter (title, date, position in
/// its folder, kind) and holds the item's text (see `TMarkdownText`). A folder's own text is in
/// the file "_index.md" inside it. A picture note becomes a Markdown image, and its picture is
/// copied beside it when the file is found.
class TMarkdownExport {
public:
    /// The file inside each folder that holds the folder's own text.
    static constexpr const char* IndexName = "_index.md";

    TMarkdownExport(TConsole& console, TProgress& progress);

    /// Writes `files` into `folder`, which must exist: one store file's tree into the folder
    /// itself, several files each into a sub-folder named after the file. Fails with
    /// `EToolError` for a file it cannot write.
    void Write(const std::vector<TStoreFile>& files, const std::string& folder);

private:
    /// Where an item stands: its kind, its position in its folder (0 for a store file's own
    /// folder) and, for that folder, the store file's name.
    struct TPlace {
        std::string Kind;
        int Position = 0;
        std::string File;
    };

    void WriteFolder(const TVMFolder& folder, const std::string& dir, const TPlace& place);
    void WriteNote(const TVMNote& note, int position, const std::string& dir, TFileNamer& names);
    std::string FileText(const TVMNote& item, const TPlace& place, const std::string& dir,
                         TFileNamer& names);
    std::string ImageLine(const std::string& name, const std::string& dir, TFileNamer& names);
    void WriteText(const std::string& path, const std::string& text);
    void Count();

    TConsole& console_;
    TProgress& progress_;
    std::string storeFolder_;
    long long written_ = 0;
    long long missingPictures_ = 0;
};
