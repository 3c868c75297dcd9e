/*
 * Describes HTML to the tool as a format that is exported, also to standard output, but not
 * imported; Export alone does work, the other methods give fixed answers.
 */
#pragma once

#include "vmf/TFormat.h"

/// HTML: one page that any browser opens, written only.
class THtmlFormat : public TFormat {
public:
    const char* Name() const override { return "html"; }
    const char* Extension() const override { return ".html"; }
    const char* Summary() const override;
    bool Exports() const override { return true; }
    bool Imports() const override { return false; }
    bool WritesToOutput() const override { return true; }
    void Export(const std::vector<TStoreFile>& files, const TExportRequest& request,
                TToolContext& context) const override;
};
