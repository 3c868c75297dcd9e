#pragma once

#include <string>
#include <vector>

#include "vmf/TImportedFile.h"

class TImportText;
class TStoreFile;
class TToolContext;

/// One form in which the tool writes a store or reads one: its name on the command line, the
/// extension of its files, and its export and import. `TFormats` holds the table of them all;
/// a command only ever reaches a format through that table, so a name the table does not hold
/// is refused and never falls through to another format.
class TFormat {
public:
    /// What an export is asked to do.
    struct TExportRequest {
        /// Where the export goes: a file, "-" for standard output, or a folder.
        std::string Out;
        /// Whether an existing output may be replaced.
        bool Force = false;
        /// Whether pictures from outside the store file's folder may be taken.
        bool AnyPicture = false;
    };

    /// What an import is asked to do.
    struct TImportRequest {
        /// What is imported: a file, "-" for standard input, or a folder.
        std::string In;
        /// Whether the store files go into a folder, under the names the input gives.
        bool IntoFolder = false;
    };

    virtual ~TFormat();

    /// The name that `--to` and `--from` take ("json").
    virtual const char* Name() const = 0;

    /// The extension of the format's files (".json").
    virtual const char* Extension() const = 0;

    /// What an export in this format makes, in a few words, for the export's help.
    virtual const char* Summary() const = 0;

    /// What an import in this format reads, for the import's help; empty when it reads none.
    virtual const char* ImportSummary() const { return ""; }

    /// Whether the tool writes this format, and whether it reads it.
    virtual bool Exports() const = 0;
    virtual bool Imports() const = 0;

    /// Whether the export's OUT may be "-", standard output.
    virtual bool WritesToOutput() const = 0;

    /// Fails with `EToolError` (exit status 2) when the export could not go to `request.Out`,
    /// so that a bad target is told before a large store is read. The default refuses to
    /// replace an existing file unless forced.
    virtual void CheckTarget(const TExportRequest& request) const;

    /// Writes `files`. Fails with `EToolError`. The default fails: the format is not written.
    virtual void Export(const std::vector<TStoreFile>& files, const TExportRequest& request,
                        TToolContext& context) const;

    /// The store files the input holds. Fails with `EToolError`. The default fails: the format
    /// is not read.
    virtual std::vector<TImportedFile> Import(const TImportRequest& request, TImportText& texts,
                                              TToolContext& context) const;
};
