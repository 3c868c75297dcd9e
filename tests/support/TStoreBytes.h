#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// Builds the bytes of store records field by field, so that a test can type a file, damaged
/// or not, next to the rule it checks:
///
///     TStoreBytes().Header(1).Stamp(1998, 3, 10, 23, 45, 0).Text("abc").Count(0).Count(0)
class TStoreBytes {
public:
    /// The 80-byte file header: the magic field, `itemCount` and 60 zero bytes.
    TStoreBytes& Header(std::int32_t itemCount);

    /// A header with another first 16 bytes than the magic field.
    TStoreBytes& HeaderWithMagic(std::string_view sixteenBytes, std::int32_t itemCount);

    /// A timestamp record with the given fields, none checked.
    TStoreBytes& Stamp(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                       std::uint8_t padding = 0);

    /// A guarded count: the value and its complement.
    TStoreBytes& Count(std::int32_t value);

    /// A guarded count with any check word.
    TStoreBytes& Guard(std::int32_t value, std::uint32_t check);

    /// A guarded length followed by the text.
    TStoreBytes& Text(std::string_view text);

    /// A note record: a stamp, then `Text`.
    TStoreBytes& Note(std::string_view text, int year = 2000, int month = 1, int day = 1);

    /// A signed 32-bit value, lowest byte first.
    TStoreBytes& Int32(std::int32_t value);

    /// Any bytes.
    TStoreBytes& Raw(std::string_view bytes);

    const std::string& Bytes() const { return bytes_; }
    operator const std::string&() const { return bytes_; }

private:
    std::string bytes_;
};

/// The bytes of a fixture file of tests/data.
std::string FixtureBytes(const std::string& name);

/// The path of this test process's own copy of a fixture file of tests/data, under the same
/// name. The store locks every file it opens, and CTest runs test cases side by side in
/// processes of their own: two of them opening the fixture itself would find it locked.
std::string FixtureCopy(const std::string& name);

/// The names of the entries of a folder, sorted.
std::vector<std::string> EntryNames(const std::filesystem::path& folder);

/// A store file whose folder records nest `depth` levels deep (the file's own folder being
/// level 1), each folder titled "L<level>" with no notes.
std::string NestedStoreFile(int depth);
