// Builds a tree from the fuzz input (TFuzzTreeBuilder), writes it as a store file, reads it back
// and compares the two field by field, then writes the tree read back and expects the same
// bytes. Nothing here may fail: every tree that can be built must survive the round trip.

#include <cstddef>
#include <cstdint>
#include <string>

#include "VM/TVestamoorFile.h"
#include "fuzz/StoreChecks.h"
#include "fuzz/TFuzzInput.h"
#include "fuzz/TFuzzTreeBuilder.h"
#include "platform/TMemoryStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput in(data, size);
    TVestamoorFile top(nullptr);
    TFuzzTreeBuilder builder(top);
    while (!in.AtEnd()) {
        builder.Step(in);
    }

    const std::vector<std::string> items = StoredItems(top);
    const std::string written = StoreBytes(top);
    if (top.IsModified()) {
        FuzzFail("writing left a folder modified");
    }
    TVestamoorFile read(nullptr);
    TMemoryStream stream(written);
    std::string error;
    if (!ReadsCleanly([&] { read.LoadFromStream(stream); }, error)) {
        FuzzFail("a tree that was written does not read back: " + error);
    }
    if (stream.Remaining() != 0) {
        FuzzFail("the read stopped before the end of what was written");
    }
    if (read.HeaderCount() != static_cast<int>(items.size()) - 1 || read.IsModified()) {
        FuzzFail("the header count or the flags of the tree read back are wrong");
    }
    ExpectSameItems(items, StoredItems(read), "written and read back");
    if (StoreBytes(read) != written) {
        FuzzFail("the tree read back writes other bytes");
    }
    return 0;
}
