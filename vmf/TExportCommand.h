#pragma once

#include <vector>

#include "vmf/TStoreCommand.h"

class TStoreFile;

/// `vmf export STORE --to markdown|html|json OUT`: the whole store in another form.
class TExportCommand : public TStoreCommand {
public:
    TExportCommand();

    int Run(const QStringList& arguments, TToolContext& context) override;

private:
    /// Fails with `EToolError` unless `out` is a new name, an empty folder, or any folder when
    /// forced.
    static void CheckMarkdownFolder(const std::string& out, bool force);
    static void ExportMarkdown(const std::vector<TStoreFile>& files, const std::string& out,
                               TToolContext& context);
    static void ExportDocument(const std::vector<TStoreFile>& files, const std::string& format,
                               const std::string& out, TToolContext& context);
};
