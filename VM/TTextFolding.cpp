#include "VM/TTextFolding.h"

#include <vector>

#include "platform/TextCompare.h"

namespace {

std::string One(int byte) {
    return std::string(1, static_cast<char>(byte));
}

// A byte the comparison ignores leaves a text equal to the text without it.
bool IsIgnored(const TTextFolding::TCompare& compare, int byte) {
    return compare("a" + One(byte), "a") == 0;
}

}  // namespace

TTextFolding::TTextFolding(const TCompare& compare) {
    // Each byte joins the first earlier byte it equals, or stands for itself; the comparison is
    // asked once per pair of a byte and a byte that stands for others.
    std::vector<int> standing;
    for (int byte = 0; byte < 256; ++byte) {
        table_[static_cast<std::size_t>(byte)] = static_cast<unsigned char>(byte);
        if (IsIgnored(compare, byte)) {
            continue;
        }
        bool joined = false;
        for (const int other : standing) {
            if (compare(One(byte), One(other)) == 0) {
                table_[static_cast<std::size_t>(byte)] = static_cast<unsigned char>(other);
                joined = true;
                break;
            }
        }
        if (!joined) {
            standing.push_back(byte);
        }
    }
}

const TTextFolding& TTextFolding::ForUserLocale() {
    static const TTextFolding folding(AnsiCompareText);
    return folding;
}

std::string TTextFolding::Folded(std::string_view text) const {
    std::string folded(text);
    for (char& c : folded) {
        c = static_cast<char>(table_[static_cast<unsigned char>(c)]);
    }
    return folded;
}

void TTextFolding::Join(unsigned char a, unsigned char b) {
    const unsigned char into = table_[a];
    const unsigned char from = table_[b];
    for (unsigned char& folded : table_) {
        if (folded == from) {
            folded = into;
        }
    }
}
