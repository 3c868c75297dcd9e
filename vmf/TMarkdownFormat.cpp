#include "vmf/TMarkdownFormat.h"

#include <algorithm>
#include <filesystem>

#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/OutputFile.h"
#include "vmf/TMarkdownExport.h"
#include "vmf/TMarkdownImport.h"
#include "vmf/TToolContext.h"

const char* TMarkdownFormat::Summary() const {
    return "OUT is a folder: a folder per folder, a .md file per note named\n"
           "after its title, each with its date and position in front matter,\n"
           "and a folder's own text in _index.md inside it. Pictures of picture\n"
           "notes are copied beside them. Several store files go to a folder\n"
           "each. OUT must not exist or be empty.";
}

const char* TMarkdownFormat::ImportSummary() const {
    return "a folder: the form 'vmf export --to markdown' writes, or a plain\n"
           "tree of folders and .md files from another note program (a file's\n"
           "name is its note's title, its time of change the note's date).";
}

void TMarkdownFormat::CheckTarget(const TExportRequest& request) const {
    std::error_code error;
    if (!std::filesystem::is_directory(request.Out, error)) {
        RefuseToReplace(request.Out, false);
    } else if (!request.Force && !std::filesystem::is_empty(request.Out, error)) {
        throw EToolError(ExitUsage, request.Out,
                         "is a folder that is not empty; --force writes into it");
    }
}

void TMarkdownFormat::Export(const std::vector<TStoreFile>& files, const TExportRequest& request,
                             TToolContext& context) const {
    std::error_code error;
    if (!std::filesystem::is_directory(request.Out, error)) {
        std::filesystem::create_directory(request.Out, error);
        if (error) {
            throw EToolError(ExitUsage, request.Out, "cannot make the folder: " + error.message());
        }
    }
    TMarkdownExport(context.Console(), context.Progress()).Write(files, request.Out);
}

std::vector<TImportedFile> TMarkdownFormat::Import(const TImportRequest& request,
                                                   TImportText& texts,
                                                   TToolContext& /*context*/) const {
    const std::string& in = request.In;
    std::error_code error;
    if (!std::filesystem::is_directory(in, error)) {
        throw EToolError(ExitUsage, in, "is not a folder of Markdown files");
    }
    TMarkdownImport import(texts);
    std::vector<TImportedFile> files;
    if (!request.IntoFolder || TMarkdownImport::IsStoreFolder(in)) {
        files.push_back(import.Read(in));
        return files;
    }
    // An export of several store files holds a folder for each.
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(in, error)) {
        if (entry.is_directory() && TMarkdownImport::IsStoreFolder(entry.path().string())) {
            folders.push_back(entry.path().string());
        }
    }
    std::sort(folders.begin(), folders.end());
    for (const std::string& folder : folders) {
        files.push_back(import.Read(folder));
    }
    if (files.empty()) {
        files.push_back(import.Read(in));
    }
    return files;
}
