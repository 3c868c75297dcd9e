/*
 * Assembles store records as raw bytes, and reads or copies fixture files for tests. Each record
 * method appends to one string and returns the same object, so the order of the chained calls is
 * the order of the bytes. Values are not checked, which lets a test build damaged records too.
 */
#include "tests/support/TStoreBytes.h"

#include <algorithm>

#include "tests/support/TTempDir.h"

TStoreBytes& TStoreBytes::Header(std::int32_t itemCount) {
    // The length is given because the field ends in a zero byte, which a view made from the bare
    // literal would drop: 15 characters and the zero make 16.
    return HeaderWithMagic(std::string_view("Vestamoor File \0", 16), itemCount);
}

TStoreBytes& TStoreBytes::HeaderWithMagic(std::string_view sixteenBytes, std::int32_t itemCount) {
    Raw(sixteenBytes);
    Int32(itemCount);
    bytes_.append(60, '\0');
    return *this;
}

TStoreBytes& TStoreBytes::Stamp(int year, int month, int day, int hour, int minute, int second,
                                std::uint8_t padding) {
    // The year takes two bytes, the low one first: 1998 is 0x07CE and is stored as CE 07.
    const char record[8] = {static_cast<char>(year & 0xFF), static_cast<char>(year >> 8),
                            static_cast<char>(month),       static_cast<char>(day),
                            static_cast<char>(hour),        static_cast<char>(minute),
                            static_cast<char>(second),      static_cast<char>(padding)};
    bytes_.append(record, sizeof record);
    return *this;
}

TStoreBytes& TStoreBytes::Count(std::int32_t value) {
    // A count of 3 is written as 03 00 00 00 FC FF FF FF.
    return Guard(value, ~static_cast<std::uint32_t>(value));
}

TStoreBytes& TStoreBytes::Guard(std::int32_t value, std::uint32_t check) {
    Int32(value);
    return Int32(static_cast<std::int32_t>(check));
}

TStoreBytes& TStoreBytes::Text(std::string_view text) {
    Count(static_cast<std::int32_t>(text.size()));
    return Raw(text);
}

TStoreBytes& TStoreBytes::Note(std::string_view text, int year, int month, int day) {
    Stamp(year, month, day);
    return Text(text);
}

TStoreBytes& TStoreBytes::Int32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes_.push_back(static_cast<char>(bits >> (8 * i)));
    }
    return *this;
}

TStoreBytes& TStoreBytes::Raw(std::string_view bytes) {
    bytes_.append(bytes);
    return *this;
}

std::string NestedStoreFile(int depth) {
    TStoreBytes bytes;
    // The header's count leaves out the file's own folder: for depth 2 it is 1, then L1 counts one
    // sub-folder and L2 none.
    bytes.Header(depth - 1);
    for (int level = 1; level <= depth; ++level) {
        bytes.Stamp(2000, 1, 1).Text("L" + std::to_string(level)).Count(0);
        bytes.Count(level < depth ? 1 : 0);
    }
    return bytes.Bytes();
}

std::string FixtureBytes(const std::string& name) {
    return TTempDir::Read(std::string(VESTAMOOR_TEST_DATA_DIR) + "/" + name);
}

std::string FixtureCopy(const std::string& name) {
    // Made at the first call and removed at the normal end of the process. A later call for the
    // same name returns the same copy, with any changes made to it since.
    static const TTempDir copies;
    const std::string copy = copies.File(name);
    std::filesystem::copy_file(std::string(VESTAMOOR_TEST_DATA_DIR) + "/" + name, copy,
                               std::filesystem::copy_options::skip_existing);
    return copy;
}

std::vector<std::string> EntryNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // The directory iterator gives the entries in no set order.
    std::sort(names.begin(), names.end());
    return names;
}
