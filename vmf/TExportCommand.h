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
    static void ExportMarkdown(const std::vector<TStoreFile>& files, const std::string& out,
                               bool force, TToolContext& context);
    static void ExportDocument(const std::vector<TStoreFile>& files, const std::string& format,
                               const std::string& out, bool force, TToolContext& context);
};
