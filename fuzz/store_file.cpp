// Reads any bytes as a store file, the way opening a ".VMF" file does (header, then the folder
// record), and then does with the tree what the program does with it: counts it, asks whether
// it changed, sorts it by text (in Russian, the language of the program's users, checking the
// order against the full comparison of the texts) and writes it back. Damaged bytes must fail with
// one of the documented errors; whatever was read, complete or not, must write out as a store file
// that reads back to the same items and writes again to the same bytes.

#include <QLocale>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "VM/TVestamoorFile.h"
#include "fuzz/StoreChecks.h"
#include "platform/TMemoryStream.h"
#include "platform/TextCompare.h"

namespace {

// The locale of the comparison is the one in force at the first comparison.
const bool Russian = (QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)), true);

void ExpectSortedByText(const TVMFolder& folder) {
    for (int i = 1; i < folder.NoteCount(); ++i) {
        if (AnsiCompareText(folder.Notes(i - 1)->Text(), folder.Notes(i)->Text()) > 0) {
            FuzzFail("notes sorted by text are out of the order of the comparison");
        }
    }
    for (int i = 1; i < folder.FolderCount(); ++i) {
        if (AnsiCompareText(folder.Folders(i - 1)->Text(), folder.Folders(i)->Text()) > 0) {
            FuzzFail("folders sorted by text are out of the order of the comparison");
        }
    }
}

// The header-only opening reads the same bytes as far as the folder's own title; it must agree
// with the whole read on everything it reads, and fail where the whole read fails first.
void CheckHeaderOnlyRead(std::string_view bytes, const TVestamoorFile& whole, bool wholeRead,
                         const std::string& wholeError) {
    TVestamoorFile head(nullptr);
    std::string error;
    const bool read = ReadsCleanly(
        [&] {
            TMemoryStream stream(bytes);
            head.ReadHeader(stream);
            head.ReadNotePart(stream);
        },
        error);
    if (!read && (wholeRead || error != wholeError)) {
        FuzzFail("the header-only read fails with \"" + error + "\" where the whole read gives \"" +
                 (wholeRead ? std::string("success") : wholeError) + "\"");
    }
    if (read && wholeRead &&
        (head.Text() != whole.Text() || head.Stamp() != whole.Stamp() ||
         head.HeaderCount() != whole.HeaderCount())) {
        FuzzFail("the header-only read differs from the whole read");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)Russian;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TVestamoorFile file(nullptr);
    std::string error;
    const bool read = ReadsCleanly(
        [&] {
            TMemoryStream stream(bytes);
            file.LoadFromStream(stream);
        },
        error);
    CheckHeaderOnlyRead(bytes, file, read, error);
    if (read && file.IsModified()) {
        FuzzFail("a folder that was just read counts as modified");
    }

    // What the window does with a folder it lists, also with one whose read failed half-way.
    file.Sort(1);
    ExpectSortedByText(file);
    const std::vector<std::string> items = StoredItems(file);
    if (file.TotalCount() != static_cast<int>(items.size()) - 1) {
        FuzzFail("TotalCount does not count the items of the tree");
    }
    const std::string written = StoreBytes(file);
    if (file.IsModified()) {
        FuzzFail("writing left a folder modified");
    }

    TVestamoorFile reread(nullptr);
    if (!ReadsCleanly(
            [&] {
                TMemoryStream stream(written);
                reread.LoadFromStream(stream);
            },
            error)) {
        FuzzFail("the bytes written do not read back: " + error);
    }
    if (reread.HeaderCount() != reread.TotalCount()) {
        FuzzFail("the header count written is not the tree's count");
    }
    ExpectSameItems(items, StoredItems(reread), "written and read back");
    if (StoreBytes(reread) != written) {
        FuzzFail("the tree read back writes other bytes");
    }
    return 0;
}
