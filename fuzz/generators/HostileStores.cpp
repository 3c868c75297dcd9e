/*
 * Builds two kinds of bytes: store files, and step programs for the tree builder. A store is a
 * header of 80 bytes and then the top folder's record: its own stamp and text, a count and its
 * notes, a count and its sub-folders, which nest the same way. The counts must match the records
 * that follow them.
 */
#include "fuzz/generators/HostileStores.h"

#include <cstdint>
#include <string_view>

namespace {

// The length is spelled out because the last of the 16 bytes is a NUL, which a conversion from the
// bare literal would drop.
constexpr std::string_view Magic{"Vestamoor File \0", 16};
constexpr std::size_t HeaderPadding = 60;
// The step of the tree builder that makes a note, one that makes a folder and one that goes up.
constexpr char NewNote = 0;
constexpr char NewFolder = 2;
constexpr char GoUp = 3;
// A text length of 255 in a builder's step announces a two-byte length.
constexpr char LongLength = static_cast<char>(255);

void Put32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// The value is followed by its bitwise complement: 1 becomes 01 00 00 00 FE FF FF FF.
void PutCount(std::string& out, std::int32_t value) {
    Put32(out, static_cast<std::uint32_t>(value));
    Put32(out, ~static_cast<std::uint32_t>(value));
}

// The stamp of the `index`th item: 2001-02-03 04:05:06 for even ones, 9999-12-31 23:59:59 for
// odd ones.
void PutStamp(std::string& out, int index) {
    const bool late = index % 2 == 1;
    const std::uint16_t year = late ? 9999 : 2001;
    // Low byte first: 9999 is 0x270F and goes out as 0F 27.
    out += static_cast<char>(year & 0xFF);
    out += static_cast<char>(year >> 8);
    const unsigned char rest[] = {
        static_cast<unsigned char>(late ? 12 : 2), static_cast<unsigned char>(late ? 31 : 3),
        static_cast<unsigned char>(late ? 23 : 4), static_cast<unsigned char>(late ? 59 : 5),
        static_cast<unsigned char>(late ? 59 : 6), 0};
    out.append(reinterpret_cast<const char*>(rest), sizeof rest);
}

void PutNote(std::string& out, int index, std::string_view text) {
    PutStamp(out, index);
    PutCount(out, static_cast<std::int32_t>(text.size()));
    out += text;
}

std::string Header(std::int32_t itemCount) {
    std::string out(Magic);
    Put32(out, static_cast<std::uint32_t>(itemCount));
    out.append(HeaderPadding, '\0');
    return out;
}

// A text of exactly 255 bytes takes the long form too, since that byte is the marker. Two length
// bytes reach 65,535, so no longer text may be passed.
void PutBuilderText(std::string& out, std::string_view text) {
    if (text.size() < 255) {
        out += static_cast<char>(text.size());
    } else {
        out += LongLength;
        out += static_cast<char>(text.size() & 0xFF);
        out += static_cast<char>((text.size() >> 8) & 0xFF);
    }
    out += text;
}

}  // namespace

std::string StoreWithLongTitle(std::size_t length, char byte) {
    std::string out = Header(1);
    PutNote(out, 1, "Long");
    PutCount(out, 1);
    PutNote(out, 1, std::string(length, byte));
    PutCount(out, 0);
    return out;
}

std::string WideStore(int notes, int folders) {
    // A sub-folder counts twice, for itself and its note, and the top folder not at all: 10,000
    // notes and 1,000 folders give 12,000.
    std::string out = Header(notes + 2 * folders);
    PutNote(out, 1, "Wide");
    PutCount(out, notes);
    for (int i = 0; i < notes; ++i) {
        PutNote(out, i, "note " + std::to_string(i));
    }
    PutCount(out, folders);
    for (int i = 0; i < folders; ++i) {
        PutNote(out, i, "folder " + std::to_string(i));
        PutCount(out, 1);
        // The index i + 1 gives the note the opposite stamp to its folder's.
        PutNote(out, i + 1, "in folder " + std::to_string(i));
        PutCount(out, 0);
    }
    return out;
}

std::string BuilderLongTitle(char byte) {
    std::string out(1, NewNote);
    PutBuilderText(out, std::string(0xFFFF, byte));
    return out;
}

std::string BuilderWideFolder(int notes, int folders) {
    std::string out;
    for (int i = 0; i < notes; ++i) {
        out += NewNote;
        PutBuilderText(out, std::to_string(i));
    }
    for (int i = 0; i < folders; ++i) {
        out += NewFolder;
        PutBuilderText(out, std::to_string(i));
        // Without this step the next folder would be made inside this one.
        out += GoUp;
    }
    return out;
}
