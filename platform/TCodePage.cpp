/*
 * Turns code-page bytes into UTF-16 through lookup tables that are built once, on first use, and
 * stay constant afterwards. `Find` searches the single-byte pages and then the double-byte ones,
 * and returns a pointer into those static lists. `Decode` maps each byte to one unit when the page
 * has no lead-byte table; otherwise it passes the work to `DecodePairs`, which may join two bytes
 * into one unit.
 */
#include "platform/TCodePage.h"

#include <algorithm>
#include <vector>

#include "platform/CodePageTables.h"
#include "platform/DoubleByteTables.h"

namespace {

const std::vector<TCodePage>& CodePages() {
    using namespace CodePageTables;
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

const std::vector<TCodePage>& DoubleBytePages() {
    static const std::vector<TCodePage> pages = [] {
        std::vector<TCodePage> made;
        for (int i = 0; i < DoubleByteTables::TableCount; ++i) {
            made.emplace_back(DoubleByteTables::Tables[i]);
        }
        return made;
    }();
    return pages;
}

}  // namespace

TCodePage::TCodePage(int number, std::span<const char16_t> units) : number_(number) {
    // The units fill the top of the table: 128 of them give `lower` = 128, so bytes 0 to 127 stand
    // for themselves, while 256 leave nothing to fill. More than 256 would wrap this subtraction.
    const size_t lower = units_.size() - units.size();
    for (size_t byte = 0; byte < lower; ++byte) {
        units_[byte] = static_cast<char16_t>(byte);
    }
    std::copy(units.begin(), units.end(), units_.begin() + static_cast<std::ptrdiff_t>(lower));
}

// The row and pair tables are kept as pointers, so they must outlive the page.
TCodePage::TCodePage(const DoubleByteTables::TTable& table)
    : number_(table.Number), leadRows_(table.LeadRows), pairs_(table.Pairs) {
    for (size_t byte = 0; byte < units_.size(); ++byte) {
        // Bytes of no character show as the replacement character, as lead bytes on their own.
        const char16_t unit = table.Single[byte];
        // Zero marks a byte without a character, except at byte 0, which keeps its U+0000.
        units_[byte] = unit != 0 || byte == 0 ? unit : u'\uFFFD';
    }
}

const TCodePage& TCodePage::Windows1251() {
    // Dereferenced unchecked, so 1251 must stay in the list above.
    static const TCodePage& page = *Find(1251);
    return page;
}

const TCodePage* TCodePage::Find(int number) {
    for (const std::vector<TCodePage>* pages : {&CodePages(), &DoubleBytePages()}) {
        const auto found = std::find_if(pages->begin(), pages->end(), [number](const TCodePage& p) {
            return p.Number() == number;
        });
        if (found != pages->end()) {
            return &*found;
        }
    }
    return nullptr;
}

void TCodePage::Decode(std::string_view bytes, QString& into, std::vector<uint32_t>* starts) const {
    if (leadRows_ != nullptr) {
        DecodePairs(bytes, into, starts);
        return;
    }
    into.resize(static_cast<qsizetype>(bytes.size()));
    QChar* out = into.data();
    // The index goes through `unsigned char` because a signed `char` would turn byte 0xC0 into
    // -64.
    for (const char c : bytes) {
        *out++ = QChar(units_[static_cast<unsigned char>(c)]);
    }
    if (starts != nullptr) {
        starts->resize(bytes.size());
        for (size_t i = 0; i < bytes.size(); ++i) {
            (*starts)[i] = static_cast<uint32_t>(i);
        }
    }
}

void TCodePage::DecodePairs(std::string_view bytes, QString& into,
                            std::vector<uint32_t>* starts) const {
    into.resize(0);
    // Enough for the worst case, as each unit uses up at least one byte.
    into.reserve(static_cast<qsizetype>(bytes.size()));
    if (starts != nullptr) {
        starts->clear();
    }
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        char16_t unit = units_[byte];
        // Taken before a pair advances `i`: a single byte, a pair and a single byte give the
        // starts 0, 1, 3.
        const size_t start = i;
        // Row numbers are stored plus one, leaving 0 for bytes that begin no pair.
        if (leadRows_[byte] != 0 && i + 1 < bytes.size()) {
            const char16_t pair =
                pairs_[leadRows_[byte] - 1][static_cast<unsigned char>(bytes[i + 1])];
            if (pair != 0) {
                unit = pair;
                ++i;
            }
        }
        into.append(QChar(unit));
        if (starts != nullptr) {
            starts->push_back(static_cast<uint32_t>(start));
        }
    }
}

QString TCodePage::Decode(std::string_view bytes) const {
    QString text;
    Decode(bytes, text);
    return text;
}
