// Writes the tables of the double-byte code pages of East Asia that TCodePage decodes, from the
// C library's own converters, at build time: the program carries the tables and needs no
// converter at run time, and no table is written out by hand.
//
//   make_double_byte_tables OUT.cpp
//
// For each code page it asks iconv for every single byte from 0x80 on and every pair of a lead
// byte and a trail byte, and keeps what comes out as exactly one UTF-16 unit.

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct TCodePageName {
    int Number;
    const char* Iconv;
};

// The code pages of the East Asian character sets of Windows fonts.
constexpr TCodePageName CodePages[] = {
    {932, "CP932"},    // Japanese, Shift JIS
    {936, "CP936"},    // Simplified Chinese, GBK
    {949, "CP949"},    // Korean, Unified Hangul
    {950, "CP950"},    // Traditional Chinese, Big5
    {1361, "CP1361"},  // Korean, Johab
};

// The one UTF-16 unit that bytes decode to whole; 0 when they decode to none, to more, or only
// in part.
char16_t Convert(iconv_t converter, const std::string& bytes, bool& incomplete) {
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    std::string in = bytes;
    char16_t out[4] = {};
    char* inPointer = in.data();
    size_t inLeft = in.size();
    char* outPointer = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof out;
    const size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    incomplete = result == static_cast<size_t>(-1) && errno == EINVAL;
    const size_t units = (sizeof out - outLeft) / 2;
    if (result == static_cast<size_t>(-1) || inLeft != 0 || units != 1) {
        return 0;
    }
    return out[0];
}

void Row(std::FILE* out, const char16_t* units) {
    for (int i = 0; i < 256; ++i) {
        std::fprintf(out, "%s0x%04X,", i % 12 == 0 ? "\n    " : " ", units[i]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_double_byte_tables OUT.cpp\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "// Made at build time by platform/tools/MakeDoubleByteTables.cpp from the C "
                 "library's\n// converters; not to be edited.\n\n"
                 "#include \"platform/DoubleByteTables.h\"\n\nnamespace DoubleByteTables {\n");
    for (const TCodePageName& page : CodePages) {
        iconv_t converter = iconv_open("UTF-16LE", page.Iconv);
        if (converter == reinterpret_cast<iconv_t>(-1)) {
            std::fprintf(stderr, "make_double_byte_tables: iconv has no %s\n", page.Iconv);
            return 1;
        }
        char16_t single[256] = {};
        unsigned char leadRow[256] = {};
        std::vector<std::vector<char16_t>> rows;
        for (int byte = 0; byte < 256; ++byte) {
            bool incomplete = false;
            single[byte] = Convert(converter, std::string(1, static_cast<char>(byte)), incomplete);
            if (!incomplete || byte < 0x80) {
                continue;
            }
            std::vector<char16_t> row(256, 0);
            bool any = false;
            for (int trail = 0; trail < 256; ++trail) {
                const std::string pair{static_cast<char>(byte), static_cast<char>(trail)};
                row[static_cast<size_t>(trail)] = Convert(converter, pair, incomplete);
                any = any || row[static_cast<size_t>(trail)] != 0;
            }
            if (any) {
                rows.push_back(row);
                leadRow[byte] = static_cast<unsigned char>(rows.size());
            }
        }
        iconv_close(converter);
        std::fprintf(out, "\nstatic const char16_t Single%d[256] = {", page.Number);
        Row(out, single);
        std::fprintf(out, "\n};\n\nstatic const unsigned char LeadRows%d[256] = {", page.Number);
        for (int i = 0; i < 256; ++i) {
            std::fprintf(out, "%s%d,", i % 16 == 0 ? "\n    " : " ", leadRow[i]);
        }
        std::fprintf(out, "\n};\n\nstatic const char16_t Pairs%d[%zu][256] = {", page.Number,
                     rows.size());
        for (const std::vector<char16_t>& row : rows) {
            std::fprintf(out, "\n  {");
            Row(out, row.data());
            std::fprintf(out, "\n  },");
        }
        std::fprintf(out, "\n};\n");
    }
    std::fprintf(out, "\nconst TTable Tables[] = {\n");
    for (const TCodePageName& page : CodePages) {
        std::fprintf(out, "    {%d, Single%d, LeadRows%d, Pairs%d},\n", page.Number, page.Number,
                     page.Number, page.Number);
    }
    std::fprintf(out, "};\n\nconst int TableCount = %zu;\n\n}  // namespace DoubleByteTables\n",
                 sizeof CodePages / sizeof CodePages[0]);
    return std::fclose(out) == 0 ? 0 : 1;
}
