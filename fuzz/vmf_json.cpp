// Builds a tree from the fuzz input (TFuzzTreeBuilder), writes it as a store file, exports it
// with the tool's JSON exporter and imports the document again: the store file made from the
// import must be the same bytes, and the import must neither refuse a character nor say that
// the header counted otherwise. Nothing here may fail.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VM/TVestamoorFile.h"
#include "fuzz/StoreChecks.h"
#include "fuzz/TFuzzInput.h"
#include "fuzz/TFuzzTreeBuilder.h"
#include "platform/Exception.h"
#include "platform/TMemoryStream.h"
#include "vmf/TConsole.h"
#include "vmf/TImportText.h"
#include "vmf/TJsonExport.h"
#include "vmf/TJsonImport.h"
#include "vmf/TOutBuffer.h"
#include "vmf/TProgress.h"
#include "vmf/TStoreFile.h"

namespace {

std::string Exported(std::vector<TStoreFile>& files) {
    TMemoryStream document;
    TMemoryStream quiet;
    TProgress progress(quiet, false);
    TOutBuffer out(document);
    TJsonExport(out, progress).Write(files);
    out.Flush();
    return document.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput in(data, size);
    auto top = std::make_unique<TVestamoorFile>(nullptr);
    TFuzzTreeBuilder builder(*top);
    while (!in.AtEnd()) {
        builder.Step(in);
    }
    const std::string written = StoreBytes(*top);
    std::vector<TStoreFile> files;
    files.emplace_back("fuzz.VMF", std::move(top));
    const std::string document = Exported(files);

    TMemoryStream out;
    TMemoryStream err;
    TConsole console(out, err, false);
    TImportText texts("fuzz.json", false, console);
    std::vector<TImportedFile> imported;
    try {
        imported = TJsonImport(texts).Read(document, "fuzz.json");
        texts.Finish();
    } catch (const Exception& e) {
        FuzzFail("the export does not import: " + e.Message() + "\n" + err.Bytes());
    }
    if (imported.size() != 1 || imported.front().Name() != "fuzz.VMF" || !err.Bytes().empty()) {
        FuzzFail("the import made other files than the export held: " + err.Bytes());
    }
    if (StoreBytes(imported.front().Folder()) != written) {
        FuzzFail("the imported tree writes other bytes than the exported one");
    }
    return 0;
}
