/*
 * Exports a store as HTML in one of two layouts. THtmlPages::TooLarge picks the layout: a store
 * within its limits goes through THtmlExport into one document, a larger one through THtmlPages
 * into a staged folder. Output to "-" is one stream and so stays a single page whatever its size.
 */
#include "vmf/THtmlFormat.h"

#include "vmf/OutputFile.h"
#include "vmf/TConsole.h"
#include "vmf/THtmlExport.h"
#include "vmf/THtmlPages.h"
#include "vmf/TStagedFolder.h"
#include "vmf/TToolContext.h"

// The limits quoted here repeat MostItems and MostText in vmf/THtmlPages.cpp by hand, so change
// them together.
const char* THtmlFormat::Summary() const {
    return "OUT is one page in Russian that opens in any browser: the tree in\n"
           "sections that open and close, with dates, texts as written and the\n"
           "pictures in the page. A store too large for one page that opens at\n"
           "once (over 20,000 items or 64 MiB of text) becomes a folder of\n"
           "linked pages, one for each folder, opened at OUT/index.html.";
}

void THtmlFormat::Export(const std::vector<TStoreFile>& files, const TExportRequest& request,
                         TToolContext& context) const {
    // A store too large for one page that opens at once becomes a folder of linked pages,
    // unless it goes to standard output.
    if (request.Out != "-" && THtmlPages::TooLarge(files)) {
        // Commit comes last: when Write fails with an exception, the staged pages are never
        // committed to request.Out.
        TStagedFolder staged(request.Out);
        THtmlPages(context.Progress(), request.AnyPicture).Write(files, staged.Path());
        staged.Commit(request.Force);
        context.Console().Message(request.Out,
                                  "the store is too large for one page; it is a folder of "
                                  "linked pages, opened at index.html");
        return;
    }
    WriteDocument(request.Out, context, [&](TOutBuffer& out) {
        THtmlExport(out, context.Progress(), request.AnyPicture).Write(files);
    });
}
