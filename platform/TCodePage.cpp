/*
 * Decodes single-byte text to UTF-16 by table lookup. The shared list of pages is built on first
 * use and searched by number; each page holds a full 256-unit table, so decoding needs no special
 * case for ASCII.
 */
#include "platform/TCodePage.h"

#include <algorithm>
#include <vector>

#include "platform/CodePageTables.h"

namespace {

const std::vector<TCodePage>& CodePages() {
    using namespace CodePageTables;
    // Never changed once built, so the pointers that Find returns stay valid.
    static const std::vector<TCodePage> pages = {
        {1250, CodePage1250High},
        {1251, CodePage1251High},
        {1252, CodePage1252High},
        {1253, CodePage1253High},
        {1254, CodePage1254High},
        {1255, CodePage1255High},
        {1256, CodePage1256High},
        {1257, CodePage1257High},
        {1258, CodePage1258High},
        {874, CodePage874High},
        {866, CodePage866High},
        {10007, CodePage10007High},
        {TCodePage::SymbolNumber, SymbolUnits},
    };
    return pages;
}

}  // namespace

TCodePage::TCodePage(int number, std::span<const char16_t> units) : number_(number) {
    // With 128 units, lower is 128 and bytes 0 to 127 stand for themselves; with 256 it is 0 and
    // the loop is skipped. More than 256 would wrap the subtraction.
    const size_t lower = units_.size() - units.size();
    for (size_t byte = 0; byte < lower; ++byte) {
        units_[byte] = static_cast<char16_t>(byte);
    }
    std::copy(units.begin(), units.end(), units_.begin() + static_cast<std::ptrdiff_t>(lower));
}

const TCodePage& TCodePage::Windows1251() {
    static const TCodePage& page = *Find(1251);
    return page;
}

const TCodePage* TCodePage::Find(int number) {
    const std::vector<TCodePage>& pages = CodePages();
    const auto found = std::find_if(pages.begin(), pages.end(),
                                    [number](const TCodePage& p) { return p.Number() == number; });
    return found == pages.end() ? nullptr : &*found;
}

void TCodePage::Decode(std::string_view bytes, QString& into) const {
    // Each byte gives exactly one unit, so the final length is known up front.
    into.resize(static_cast<qsizetype>(bytes.size()));
    QChar* out = into.data();
    for (const char c : bytes) {
        *out++ = QChar(units_[static_cast<unsigned char>(c)]);
    }
}

QString TCodePage::Decode(std::string_view bytes) const {
    QString text;
    Decode(bytes, text);
    return text;
}
