/*
 * Describes one format to code that works through the TFormat interface: fixed answers about its
 * name, extension and abilities, and the two calls that do the conversion.
 */
#pragma once

#include "vmf/TFormat.h"

/// JSON: one document with every item (docs/vmf-json.md), written and read, byte for byte.
class TJsonFormat : public TFormat {
public:
    const char* Name() const override { return "json"; }
    const char* Extension() const override { return ".json"; }
    const char* Summary() const override;
    const char* ImportSummary() const override;
    // Both abilities answer true because Export and Import are overridden below; answers and
    // overrides have to change together.
    bool Exports() const override { return true; }
    bool Imports() const override { return true; }
    bool WritesToOutput() const override { return true; }
    void Export(const std::vector<TStoreFile>& files, const TExportRequest& request,
                TToolContext& context) const override;
    std::vector<TImportedFile> Import(const TImportRequest& request, TImportText& texts,
                                      TToolContext& context) const override;
};
