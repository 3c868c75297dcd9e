#pragma once

#include <string>
#include <vector>

#include "vmf/TExportPictures.h"

class TConsole;
class TFileNamer;
class TOutBuffer;
class TProgress;
class TStoreFile;
class TVMFolder;
class TVMNote;

/// Writes store files as a tree of Markdown files that note programs (Joplin, Obsidian,
/// Logseq) and pandoc read with their default settings, and that `vmf import` turns back into
/// the same store files, byte for byte.
///
/// A folder per folder, named after its title; a ".md" file per note, named after its title
/// behind its position in the folder ("03 План.md"), so that programs that list files by name
/// keep the stored order. Each file begins with front matter: `title`, `created` and `updated`
/// (in the mail form of dates, which Joplin reads right whatever its date format) and
/// `aliases` with the title; its body is the text after the title, escaped so that Markdown
/// readers show it as written (`TMarkdownBody`). A folder whose text is more than its title has
/// it in a note named like the folder inside it, the convention of folder notes. Every file and
/// folder has the item's date as its time of change.
///
/// What only the tool needs (the order of the folders, their titles and dates, the store file's
/// name and header count, the bytes of a text that Markdown cannot carry) is kept in a hidden
/// file ".vmf.json" in each folder, out of the programs' way.
///
/// A picture note's picture is copied beside it when the export may take it
/// (`TExportPictures`) and shown by an image line before the text.
class TMarkdownExport {
public:
    /// The hidden file in each folder that holds what only the tool needs.
    static constexpr const char* ManifestName = ".vmf.json";

    /// `anyPicture` lets pictures from outside the store file's folder be copied.
    TMarkdownExport(TConsole& console, TProgress& progress, bool anyPicture);

    /// Writes `files` into `folder`, which must be new and empty and will be renamed to
    /// `target`, the folder that messages name: one store file's tree into the folder itself,
    /// several each into a sub-folder named after its title. Fails with `EToolError` for a
    /// file it cannot write.
    void Write(const std::vector<TStoreFile>& files, const std::string& folder,
               const std::string& target);

private:
    struct TPlace {
        std::string Kind;
        std::string File;
        long long HeaderCount = 0;
    };

    void WriteFolder(const TVMFolder& folder, const std::string& dir, const TPlace& place);
    std::string WriteNote(const TVMNote& item, const std::string& path, const std::string& dir,
                          TFileNamer& names);
    void WriteBody(const TVMNote& item, const std::string& dir, TFileNamer& names, TOutBuffer& out);
    std::string CopyPicture(const std::string& source, const std::string& dir, TFileNamer& names);
    void Count();

    TConsole& console_;
    TProgress& progress_;
    TExportPictures pictures_;
    long long written_ = 0;
    std::string topName_;
};
