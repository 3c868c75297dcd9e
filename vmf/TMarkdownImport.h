#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"

#include "vmf/TFrontMatter.h"
#include "vmf/TImportedFile.h"

class TConsole;
class TImportText;
class TVMFolder;
class TVMNote;

/// Builds store files from trees of folders and Markdown files: the form `TMarkdownExport`
/// writes, which gives back the same store file byte for byte, and the trees that note
/// programs (Joplin, Obsidian, Logseq) write.
///
/// In a tree of another program a file's title is its front matter's `title` or its name; its
/// date the first of `updated`, `modified`, `lastmod`, `date` and `created` that reads (ISO
/// dates in every usual form, and the mail form), else the file's time of change; its text the
/// title and the body. A note named like its folder ("Дача/Дача.md", or "_index.md") is the
/// folder's own text. Attachment folders ("_resources", "attachments", "assets") are no folders
/// of the store: the pictures that notes show from them (or from anywhere beside them), by
/// `![](path)` or `![[name]]`, become picture notes after their notes, and the import copies
/// them beside the new store file. Sub-folders come before notes, each by name. What is passed
/// over, and every date that does not read, is reported.
class TMarkdownImport {
public:
    TMarkdownImport(TImportText& texts, TConsole& console);

    /// The store file that the tree in `folder` makes. Fails with `EToolError`: exit status 2
    /// for a file it cannot read, 1 for folders nested deeper than a store file holds.
    TImportedFile Read(const std::string& folder);

    /// The folders of an export of several store files, in their order; empty when `folder` is
    /// no such export.
    static std::vector<std::string> StoreFolders(const std::string& folder);

    /// Whether `folder` is an export of one store file.
    static bool IsStoreFolder(const std::string& folder);

private:
    struct TManifest;
    struct TNoteFile;

    static std::optional<TManifest> LoadManifest(const std::string& dir);
    void ReadFolder(const std::string& dir, TVMFolder& folder, int level,
                    const std::string& itemPath);
    void ReadOwnFolder(const std::string& dir, TVMFolder& folder, const TManifest& manifest,
                       int level, const std::string& itemPath);
    void ReadForeignFolder(const std::string& dir, TVMFolder& folder, int level,
                           const std::string& itemPath);
    void ReadForeignNote(const std::string& path, TVMFolder& folder, const std::string& itemPath);
    void AddPictures(const std::string& dir, std::string_view body, const TVMNote& note,
                     const std::string& itemPath);
    TDateTime ForeignStamp(const std::string& path, const TFrontMatter& matter);
    std::string OwnText(const std::string& path, const TNoteFile& note, const std::string& title,
                        bool picture, bool titleInBody, const std::string& bytes,
                        const std::string& written, const std::string& itemPath);
    TVMFolder& NewFolder(TVMFolder& parent, int level, const std::string& path);
    TNoteFile ReadNoteFile(const std::string& path) const;
    void Report(const std::string& path, const std::string& what);

    TImportText& texts_;
    TConsole& console_;
    TImportedFile* file_ = nullptr;
    std::string root_;
};
