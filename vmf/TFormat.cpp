/*
 * Supplies what a format does unless it overrides it: the target check protects an existing
 * output, while export and import throw a usage error that names the format.
 */
#include "vmf/TFormat.h"

#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/OutputFile.h"

TFormat::~TFormat() = default;

void TFormat::CheckTarget(const TExportRequest& request) const {
    // For a format that cannot write to standard output, "-" is checked like any other file name.
    if (request.Out != "-" || !WritesToOutput()) {
        RefuseToReplace(request.Out, request.Force);
    }
}

void TFormat::Export(const std::vector<TStoreFile>& /*files*/, const TExportRequest& request,
                     TToolContext& /*context*/) const {
    throw EToolError(ExitUsage, request.Out, std::string("the tool does not write ") + Name());
}

std::vector<TImportedFile> TFormat::Import(const TImportRequest& request, TImportText& /*texts*/,
                                           TToolContext& /*context*/) const {
    throw EToolError(ExitUsage, request.In, std::string("the tool does not read ") + Name());
}
