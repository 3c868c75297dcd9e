#pragma once

#include <vector>

#include "vmf/TCommand.h"
#include "vmf/TImportedFile.h"

/// `vmf import --from FORMAT IN STORE.VMF`: a new store file from a document or a folder, in
/// any format of the table `TFormats` that the tool reads.
class TImportCommand : public TCommand {
public:
    TImportCommand();

    int Run(const QStringList& arguments, TToolContext& context) override;

private:
    /// Where each file goes: `out` itself, or, when `out` is a folder, the file's own name in it.
    static std::vector<std::string> Targets(const std::vector<TImportedFile>& files,
                                            const std::string& out);
    static void Write(const TImportedFile& file, const std::string& target, bool dryRun,
                      TToolContext& context);
    static void CopyPictures(const TImportedFile& file, const std::string& target,
                             TToolContext& context);

    std::vector<TImportedFile> files_;
};
