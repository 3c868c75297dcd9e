/*
 * Joins the Markdown export and import to the tool's interface for formats. CheckTarget turns away
 * a target that an export may not replace. Export has TMarkdownExport fill a staging folder, which
 * takes the target's place when it is committed. Import asks the manifest at the top of the tree
 * whether several stores lie in it, and reads each of them, or else the whole tree as one store.
 */
#include "vmf/TMarkdownFormat.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/OutputFile.h"
#include "vmf/TMarkdownExport.h"
#include "vmf/TMarkdownImport.h"
#include "vmf/TStagedFolder.h"
#include "vmf/TToolContext.h"

const char* TMarkdownFormat::Summary() const {
    return "OUT is a folder that Joplin, Obsidian, Logseq and pandoc read: a\n"
           "folder per folder, a .md file per note named after its position and\n"
           "title, with its title and dates in front matter and its text as\n"
           "written; a folder's own text in a note named like the folder. Pictures\n"
           "that the window shows, from the store file's folder, are copied beside\n"
           "their notes. Several store files go to a folder each. OUT is written\n"
           "beside itself and put in place when it is whole.";
}

const char* TMarkdownFormat::ImportSummary() const {
    return "a folder: the form 'vmf export --to markdown' writes, or a plain\n"
           "tree of folders and .md files from another note program (a file's\n"
           "name is its note's title, its time of change the note's date).";
}

void TMarkdownFormat::CheckTarget(const TExportRequest& request) const {
    struct stat info {};
    // lstat looks at the name itself, so a link is seen as a link even when it leads nowhere. When
    // the call fails, the target counts as a free name.
    if (::lstat(request.Out.c_str(), &info) != 0) {
        return;
    }
    // The export replaces the folder as a whole; it never writes into what is there, and so
    // never through a link that is there.
    if (S_ISLNK(info.st_mode)) {
        throw EToolError(ExitUsage, request.Out,
                         "is a link; give the folder it names, or a new name");
    }
    if (!S_ISDIR(info.st_mode)) {
        throw EToolError(ExitUsage, request.Out, "is no folder; give a folder or a new name");
    }
    if (!request.Force) {
        throw EToolError(ExitUsage, request.Out, "already exists; --force replaces it");
    }
}

void TMarkdownFormat::Export(const std::vector<TStoreFile>& files, const TExportRequest& request,
                             TToolContext& context) const {
    std::string out = request.Out;
    // "notes/" becomes "notes", while "/" stays as it is. The export takes the last part of this
    // path as the name of the top folder's own note, and that part would be empty after a slash.
    while (out.size() > 1 && out.ends_with('/')) {
        out.pop_back();
    }
    TStagedFolder staged(out);
    TMarkdownExport(context.Console(), context.Progress(), request.AnyPicture)
        .Write(files, staged.Path(), out);
    // Reached only when Write has returned; an exception from it leaves the staged folder
    // uncommitted.
    staged.Commit(request.Force);
}

std::vector<TImportedFile> TMarkdownFormat::Import(const TImportRequest& request,
                                                   TImportText& texts,
                                                   TToolContext& context) const {
    const std::string& in = request.In;
    std::error_code error;
    if (!std::filesystem::is_directory(in, error)) {
        throw EToolError(ExitUsage, in, "is not a folder of Markdown files");
    }
    // One reader serves all the stores, since Read sets its state anew for each.
    TMarkdownImport import(texts, context.Console());
    std::vector<TImportedFile> files;
    // An export of several store files holds a folder for each; other trees are one store.
    for (const std::string& folder : TMarkdownImport::StoreFolders(in)) {
        files.push_back(import.Read(folder));
    }
    // The list is empty for an export of one store and for a tree without a manifest; the folder
    // given is then the store itself.
    if (files.empty()) {
        files.push_back(import.Read(in));
    }
    return files;
}
