#pragma once

#include "vmf/TFormat.h"

/// Markdown: a folder per folder and a file per note, written and read; also the trees of
/// Markdown files that other note programs write.
class TMarkdownFormat : public TFormat {
public:
    const char* Name() const override { return "markdown"; }
    const char* Extension() const override { return ".md"; }
    const char* Summary() const override;
    const char* ImportSummary() const override;
    bool Exports() const override { return true; }
    bool Imports() const override { return true; }
    bool WritesToOutput() const override { return false; }
    void CheckTarget(const TExportRequest& request) const override;
    void Export(const std::vector<TStoreFile>& files, const TExportRequest& request,
                TToolContext& context) const override;
    std::vector<TImportedFile> Import(const TImportRequest& request, TImportText& texts,
                                      TToolContext& context) const override;
};
