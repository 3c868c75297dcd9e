/*
 * Hands export to a writer that streams into an output buffer, and import to a parser that works
 * over the whole input held in memory; no state stays in the format object between calls.
 */
#include "vmf/TJsonFormat.h"

#include "vmf/OutputFile.h"
#include "vmf/TJsonExport.h"
#include "vmf/TJsonImport.h"
#include "vmf/TToolContext.h"

const char* TJsonFormat::Summary() const {
    return "OUT is one document (docs/vmf-json.md) with every item's kind,\n"
           "title, date and whole text; 'vmf import' turns it back into the\n"
           "same store file, byte for byte.";
}

const char* TJsonFormat::ImportSummary() const {
    return "a document that 'vmf export --to json' wrote (or one written by\n"
           "hand in the same form, docs/vmf-json.md). An export gives back the\n"
           "store file it was made from, byte for byte.";
}

void TJsonFormat::Export(const std::vector<TStoreFile>& files, const TExportRequest& request,
                         TToolContext& context) const {
    WriteDocument(request.Out, context,
                  [&](TOutBuffer& out) { TJsonExport(out, context.Progress()).Write(files); });
}

std::vector<TImportedFile> TJsonFormat::Import(const TImportRequest& request, TImportText& texts,
                                               TToolContext& /*context*/) const {
    // The bytes from ReadWholeFile are a temporary that lives until Read returns, so the view the
    // parser holds stays valid for that long and no longer.
    return TJsonImport(texts).Read(ReadWholeFile(request.In), request.In);
}
