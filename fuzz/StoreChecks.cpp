/*
 * Reduces a store tree to lines of text that can be compared, and ends the process when a check
 * does not hold. StoredItems collects the lines through AddLines, with stamps cut to whole seconds
 * by StoredSecond, and ExpectSameItems looks for the first difference between two such lists.
 * ReadsCleanly and StoreBytes wrap reading and writing: a read may fail in the documented ways,
 * while a write may not fail at all. Failed checks end in FuzzFail, which does not return.
 */
#include "fuzz/StoreChecks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "VM/EVMFLoadError.h"
#include "VM/TVestamoorFile.h"
#include "platform/EConvertError.h"
#include "platform/EReadError.h"
#include "platform/Exception.h"
#include "platform/TMemoryStream.h"

namespace {

constexpr long long MsPerDay = 86'400'000;

// The errors that damaged store bytes may give, each with its exact message.
bool IsDocumented(const Exception& e) {
    // Type and message must both fit: a known error type with any other text counts as
    // undocumented.
    const std::string message = e.Message();
    if (dynamic_cast<const EVMFLoadError*>(&e) != nullptr) {
        return message == "Invalid VMF file";
    }
    if (dynamic_cast<const EReadError*>(&e) != nullptr) {
        return message == "Stream read error";
    }
    if (dynamic_cast<const EConvertError*>(&e) != nullptr) {
        return message == "Invalid argument to date encode" ||
               message == "Invalid argument to time encode";
    }
    return false;
}

// An item's line with its text in hexadecimal, since a text may hold any byte.
std::string Readable(std::string_view line) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    // The text follows the depth, the kind and the second, each ended by a space.
    std::size_t textStart = 0;
    // In "0 N 45 ab" the start moves to 2, 4 and then 7, where the text begins. An empty text
    // leaves it at the line's end, which substr accepts.
    for (int field = 0; field < 3; ++field) {
        textStart = line.find(' ', textStart) + 1;
    }
    std::string out(line.substr(0, textStart));
    out += "text 0x";
    // The casts keep bytes from 0x80 up from becoming negative indexes where char is signed; "a"
    // gives 61.
    for (const char c : line.substr(textStart)) {
        out += Digits[static_cast<unsigned char>(c) >> 4];
        out += Digits[static_cast<unsigned char>(c) & 0x0F];
    }
    return out;
}

void AddLines(const TVMFolder& folder, int depth, std::vector<std::string>& lines) {
    const std::string prefix = std::to_string(depth) + " ";
    // The text comes last, so spaces in it cannot be confused with the separators. Notes carry the
    // depth of the folder that holds them, and sub-folders one more.
    lines.push_back(prefix + "F " + std::to_string(StoredSecond(folder.Stamp())) + " " +
                    std::string(folder.Text()));
    for (int i = 0; i < folder.NoteCount(); ++i) {
        const TVMNote* note = folder.Notes(i);
        lines.push_back(prefix + "N " + std::to_string(StoredSecond(note->Stamp())) + " " +
                        std::string(note->Text()));
    }
    for (int i = 0; i < folder.FolderCount(); ++i) {
        AddLines(*folder.Folders(i), depth + 1, lines);
    }
}

}  // namespace

void FuzzFail(std::string_view what) {
    // A string_view need not end in a zero byte, so the length is passed as the precision.
    std::fprintf(stderr, "store check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

bool ReadsCleanly(const std::function<void()>& read, std::string& error) {
    try {
        read();
        return true;
    } catch (const Exception& e) {
        if (!IsDocumented(e)) {
            FuzzFail("a read failed with an undocumented error: " + e.Message());
        }
        // Set only for a documented failure; after a successful read the caller's string is
        // unchanged.
        error = e.Message();
    } catch (const std::exception& e) {
        FuzzFail(std::string("a read failed with a foreign exception: ") + e.what());
    }
    return false;
}

long long StoredSecond(TDateTime stamp) {
    // Rounding to the millisecond first absorbs the small error of a day fraction held in a
    // double. Then 1999 ms gives 1, -1 and -1000 both give -1, and -1001 gives -2.
    const long long ms = std::llround(stamp * static_cast<double>(MsPerDay));
    // Floor division, so that moments before day 0 keep their second too.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

std::vector<std::string> StoredItems(const TVMFolder& folder) {
    std::vector<std::string> lines;
    AddLines(folder, 0, lines);
    return lines;
}

void ExpectSameItems(const std::vector<std::string>& expected,
                     const std::vector<std::string>& actual, std::string_view what) {
    if (expected == actual) {
        return;
    }
    // Stops at the first difference or at the end of the shorter list: for [a, b] against [a] it
    // stops at 1, and the missing side is reported as having no more items.
    std::size_t i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) {
        ++i;
    }
    const std::string want = i < expected.size() ? Readable(expected[i]) : "(no more items)";
    const std::string got = i < actual.size() ? Readable(actual[i]) : "(no more items)";
    FuzzFail(std::string(what) + ": item " + std::to_string(i) + " should be [" + want +
             "] but is [" + got + "]");
}

std::string StoreBytes(TVestamoorFile& file) {
    TMemoryStream stream;
    try {
        file.SaveToStream(stream);
    } catch (const std::exception& e) {
        FuzzFail(std::string("writing a tree failed: ") + e.what());
    }
    // Reached only after a complete save, since FuzzFail does not return.
    return stream.Bytes();
}
