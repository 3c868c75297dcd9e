#include "vmf/THtmlFormat.h"

#include "vmf/OutputFile.h"
#include "vmf/THtmlExport.h"
#include "vmf/TToolContext.h"

const char* THtmlFormat::Summary() const {
    return "OUT is one page that opens in any browser: the tree in sections\n"
           "that open and close, with dates, texts and linked pictures.";
}

void THtmlFormat::Export(const std::vector<TStoreFile>& files, const TExportRequest& request,
                         TToolContext& context) const {
    WriteDocument(request.Out, context,
                  [&](TOutBuffer& out) { THtmlExport(out, context.Progress()).Write(files); });
}
