/*
 * Turns single-byte code page text into UTF-8, plain or escaped for JSON or HTML, by looking up
 * each byte in a table of ready-made pieces. The three tables are built on first use and only read
 * afterwards. The Put functions write into the caller's memory and return the new end; the string
 * functions wrap them through Made, and PutInPieces feeds them a long text bit by bit.
 * JsonStringOfUtf8 differs in taking UTF-8, and falls back to the table when its input is
 * something else.
 */
#include "vmf/Utf8Text.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/Windows1251.h"
#include "vmf/TOutBuffer.h"

namespace {

// The output for one byte: at most six bytes ("\u001F" in JSON, "&quot;" in HTML). Pieces
// are copied whole, seven bytes at a time, which is cheaper than a copy of their length.
struct TPiece {
    std::array<char, 7> Bytes{};
    std::uint8_t Length = 0;
};

using TPieceTable = std::array<TPiece, 256>;

// `bytes` must fit the seven bytes of a piece, as nothing here checks it; the longest in use has
// six.
TPiece Piece(std::string_view bytes) {
    TPiece piece;
    std::memcpy(piece.Bytes.data(), bytes.data(), bytes.size());
    piece.Length = static_cast<std::uint8_t>(bytes.size());
    return piece;
}

// Three bytes are enough for any single UTF-16 unit, but half of a surrogate pair would not give
// valid UTF-8. U+0416 takes the middle branch: 0xC0 | 0x10 is D0 and 0x80 | 0x16 is 96.
TPiece Utf8Piece(char16_t unit) {
    char bytes[3];
    if (unit < 0x80) {
        bytes[0] = static_cast<char>(unit);
        return Piece({bytes, 1});
    }
    if (unit < 0x800) {
        bytes[0] = static_cast<char>(0xC0 | unit >> 6);
        bytes[1] = static_cast<char>(0x80 | (unit & 0x3F));
        return Piece({bytes, 2});
    }
    bytes[0] = static_cast<char>(0xE0 | unit >> 12);
    bytes[1] = static_cast<char>(0x80 | (unit >> 6 & 0x3F));
    bytes[2] = static_cast<char>(0x80 | (unit & 0x3F));
    return Piece({bytes, 3});
}

TPieceTable MakeUtf8Table() {
    TPieceTable table;
    // The counter is an int because an unsigned char would wrap to 0 and never reach 256.
    for (int byte = 0; byte < 256; ++byte) {
        table[static_cast<std::size_t>(byte)] =
            Utf8Piece(Windows1251Unit(static_cast<unsigned char>(byte)));
    }
    return table;
}

TPieceTable MakeJsonTable() {
    TPieceTable table = MakeUtf8Table();
    for (int byte = 0; byte < 0x20; ++byte) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04X", byte);
        table[static_cast<std::size_t>(byte)] = Piece(escape);
    }
    table['\b'] = Piece("\\b");
    table['\t'] = Piece("\\t");
    table['\n'] = Piece("\\n");
    table['\f'] = Piece("\\f");
    table['\r'] = Piece("\\r");
    table['"'] = Piece("\\\"");
    table['\\'] = Piece("\\\\");
    return table;
}

TPieceTable MakeHtmlTable() {
    TPieceTable table = MakeUtf8Table();
    // The "&" that begins the other entities is not escaped again, because each input byte is
    // looked up just once.
    table['&'] = Piece("&amp;");
    table['<'] = Piece("&lt;");
    table['>'] = Piece("&gt;");
    table['"'] = Piece("&quot;");
    return table;
}

const TPieceTable& Utf8Table() {
    // A local static is initialized once even when several threads arrive together, so the table
    // needs no lock.
    static const TPieceTable table = MakeUtf8Table();
    return table;
}

const TPieceTable& JsonTable() {
    static const TPieceTable table = MakeJsonTable();
    return table;
}

const TPieceTable& HtmlTable() {
    static const TPieceTable table = MakeHtmlTable();
    return table;
}

char* PutThrough(const TPieceTable& table, std::string_view text, char* next) {
    for (const char c : text) {
        const TPiece& piece = table[static_cast<unsigned char>(c)];
        // All seven bytes are written, but `next` moves only by the piece's length, so the
        // following piece overwrites the surplus. For "A" that is one byte kept and six spare;
        // after the last piece the spare bytes fall into the 8 that PutRoom adds.
        std::memcpy(next, piece.Bytes.data(), piece.Bytes.size());
        next += piece.Length;
    }
    return next;
}

// The same, leaving out the CR of each CR LF.
char* PutLinesThrough(const TPieceTable& table, std::string_view text, char* next) {
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Only a CR with an LF right after it is dropped: "a\r\r\nb" keeps the first CR, and so
        // does a CR at the very end of `text`.
        if (byte == '\r' && i + 1 < size && text[i + 1] == '\n') {
            continue;
        }
        const TPiece& piece = table[byte];
        std::memcpy(next, piece.Bytes.data(), piece.Bytes.size());
        next += piece.Length;
    }
    return next;
}

template <typename TPut>
std::string Made(std::string_view text, TPut put) {
    // The string starts at the worst-case size, six bytes for each input byte plus the spare, and
    // is then cut back to what `put` reports.
    std::string out(PutRoom(text.size()), '\0');
    char* end = put(text, out.data());
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

}  // namespace

char* PutUtf8(std::string_view text, char* next) {
    return PutThrough(Utf8Table(), text, next);
}

char* PutUtf8Lines(std::string_view text, char* next) {
    return PutLinesThrough(Utf8Table(), text, next);
}

char* PutJsonString(std::string_view text, char* next) {
    return PutThrough(JsonTable(), text, next);
}

char* PutHtml(std::string_view text, char* next) {
    return PutLinesThrough(HtmlTable(), text, next);
}

void PutInPieces(std::string_view text, TOutBuffer& out, char* (*put)(std::string_view, char*)) {
    constexpr std::size_t Piece = 1 << 16;
    while (!text.empty()) {
        std::size_t length = std::min(Piece, text.size());
        if (length < text.size() && text[length - 1] == '\r') {
            ++length;
        }
        // Room is asked for anew for each piece, and Advance then gets the end of what was really
        // written. With no CR at a boundary, 150000 bytes go out as 65536, 65536 and 18928.
        char* next = out.Room(PutRoom(length));
        out.Advance(put(text.substr(0, length), next));
        text.remove_prefix(length);
    }
}

std::string Utf8(std::string_view text) {
    return Made(text, PutUtf8);
}

std::string Utf8Lines(std::string_view text) {
    return Made(text, PutUtf8Lines);
}

std::string JsonString(std::string_view text) {
    return Made(text, PutJsonString);
}

std::string Html(std::string_view text) {
    return Made(text, PutHtml);
}

bool EveryByteHasCharacter(std::string_view text) {
    // The code page leaves out one byte or a few; looking for each of them in turn is much
    // faster than asking the table for every byte.
    static const std::string missing = [] {
        std::string bytes;
        for (int byte = 0; byte < 256; ++byte) {
            if (Windows1251Unit(static_cast<unsigned char>(byte)) == u'\uFFFD') {
                bytes += static_cast<char>(byte);
            }
        }
        return bytes;
    }();
    for (const char byte : missing) {
        if (text.find(byte) != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

// Decoding replaces malformed bytes with U+FFFD, so encoding the result again no longer gives the
// same bytes. An empty input passes.
bool IsUtf8(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toUtf8() ==
           QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The choice is made for the whole input: one malformed sequence makes every byte be read through
// the code page.
std::string JsonStringOfUtf8(std::string_view utf8) {
    if (!IsUtf8(utf8)) {
        return JsonString(utf8);
    }
    std::string out;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Every byte of a multi-byte UTF-8 sequence is 0x80 or above, so this test cannot hit the
        // middle of a character. The bytes it does catch are ASCII, the same in both encodings, so
        // the code page table may escape them.
        if (byte < 0x20 || c == '"' || c == '\\') {
            out += JsonString(std::string_view(&c, 1));
        } else {
            out += c;
        }
    }
    return out;
}
