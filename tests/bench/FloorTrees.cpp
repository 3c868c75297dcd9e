/*
 * Flattens three in-memory forms of one folder tree into lists of text lines, so that trees built
 * by different readers can be compared as plain strings. Each ItemLines overload starts a
 * recursive AddLines at depth 0, and every item passes through the same Line, so equal items give
 * equal lines whichever tree they come from. FirstDifference then reports where two lists part.
 * WriteTestStore builds a store through the store's own classes and saves it as input for such
 * comparisons.
 */
#include "tests/bench/FloorTrees.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "VM/TVestamoorFile.h"
#include "bench/TFloorFolder.h"
#include "bench/TPeerFolder.h"

namespace {

// The stamp goes in as its 64 bits, so no rounding can hide a difference. A note at depth 1 with
// stamp 1.0 and text "a\r" gives "1 N 3FF0000000000000 610D".
std::string Line(int depth, char kind, double stamp, std::string_view text) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    char head[64];
    std::snprintf(head, sizeof head, "%d %c %016llX ", depth, kind,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(stamp)));
    std::string line(head);
    for (const char c : text) {
        // Without the cast, a byte above 0x7F could be negative where char is signed and would
        // index before Digits.
        line += Digits[static_cast<unsigned char>(c) >> 4];
        line += Digits[static_cast<unsigned char>(c) & 0x0F];
    }
    return line;
}

// A folder's notes carry the folder's own depth and come before its subfolders, which go one
// deeper. The other two overloads must keep this order, or equal trees would compare as different.
void AddLines(const TVMFolder& folder, int depth, std::vector<std::string>& lines) {
    lines.push_back(Line(depth, 'F', folder.Stamp(), folder.Text()));
    for (int i = 0; i < folder.NoteCount(); ++i) {
        lines.push_back(Line(depth, 'N', folder.Notes(i)->Stamp(), folder.Notes(i)->Text()));
    }
    for (int i = 0; i < folder.FolderCount(); ++i) {
        AddLines(*folder.Folders(i), depth + 1, lines);
    }
}

// The length travels with the pointer, so a text with NUL bytes is kept whole.
std::string_view TextOf(const TFloorNote& note) {
    return {note.Text, note.Length};
}

void AddLines(const TFloorFolder& folder, int depth, std::vector<std::string>& lines) {
    lines.push_back(Line(depth, 'F', folder.Own.Stamp, TextOf(folder.Own)));
    for (std::uint32_t i = 0; i < folder.NoteCount; ++i) {
        const TFloorNote& note = *folder.Notes[i];
        // The store's lines never have the kind '?', so a note with a wrong parent link shows up
        // as a difference.
        lines.push_back(Line(depth, note.Parent == &folder ? 'N' : '?', note.Stamp, TextOf(note)));
    }
    for (std::uint32_t i = 0; i < folder.FolderCount; ++i) {
        const TFloorFolder& sub = *folder.Folders[i];
        if (sub.Own.Parent != &folder) {
            // This extra line has no counterpart in the store's list, so the comparison stops
            // here.
            lines.push_back("a folder whose parent is not the folder that holds it");
        }
        AddLines(sub, depth + 1, lines);
    }
}

std::string_view TextOf(const TPeerNote& note) {
    return {note.Text.constData(), static_cast<std::size_t>(note.Text.size())};
}

void AddLines(const TPeerFolder& folder, int depth, std::vector<std::string>& lines) {
    lines.push_back(Line(depth, 'F', folder.Stamp, TextOf(folder)));
    for (const auto& note : folder.Notes) {
        lines.push_back(
            Line(depth, note->Parent == &folder ? 'N' : '?', note->Stamp, TextOf(*note)));
    }
    for (const auto& sub : folder.Folders) {
        if (sub->Parent != &folder) {
            lines.push_back("a folder whose parent is not the folder that holds it");
        }
        AddLines(*sub, depth + 1, lines);
    }
}

}  // namespace

std::vector<std::string> ItemLines(const TVMFolder& folder) {
    std::vector<std::string> lines;
    AddLines(folder, 0, lines);
    return lines;
}

std::vector<std::string> ItemLines(const TFloorFolder& folder) {
    std::vector<std::string> lines;
    AddLines(folder, 0, lines);
    return lines;
}

std::vector<std::string> ItemLines(const TPeerFolder& folder) {
    std::vector<std::string> lines;
    AddLines(folder, 0, lines);
    return lines;
}

std::string FirstDifference(const std::vector<std::string>& expected,
                            const std::vector<std::string>& actual) {
    // Runs to the end of the longer list, so a missing tail counts too: with 3 lines expected and
    // 2 given, item 2 is reported against "(no more items)".
    for (std::size_t i = 0; i < expected.size() || i < actual.size(); ++i) {
        const std::string want = i < expected.size() ? expected[i] : "(no more items)";
        const std::string got = i < actual.size() ? actual[i] : "(no more items)";
        if (want != got) {
            return "item " + std::to_string(i) + ": expected [" + want + "], got [" + got + "]";
        }
    }
    return "";
}

std::string WriteTestStore(const std::string& folder) {
    TVestamoorFile file(nullptr);
    file.SetText("Test store\r\nwith a second line");
    file.SetStamp(36000.25);
    std::string everyByte;
    for (int b = 0; b < 256; ++b) {
        everyByte += static_cast<char>(b);
    }
    TVMFolder* levels[4] = {&file, nullptr, nullptr, nullptr};
    for (int depth = 1; depth < 4; ++depth) {
        levels[depth] = levels[depth - 1]->NewFolder();
        levels[depth]->SetText("Level " + std::to_string(depth));
        levels[depth]->SetStamp(40000.5 + depth);
    }
    // Lengths 0 to 400 in turn, so that over the file's 64 KiB reads a record starts and ends
    // at every offset of a read; the texts cycle through every byte value.
    for (int i = 0; i < 6000; ++i) {
        const auto length = static_cast<std::size_t>(i % 401);
        std::string text;
        for (std::size_t at = 0; at < length; ++at) {
            // Note 300 starts at byte 2100 % 256 = 52 and wraps to 0 after 204 bytes.
            text += everyByte[(static_cast<std::size_t>(i) * 7 + at) % everyByte.size()];
        }
        TVMNote* note = levels[i % 4]->NewNote();
        note->SetText(text);
        // Stamps rise strictly with i, so swapped notes differ even where their texts are equal,
        // as the empty ones are.
        note->SetStamp(36526.0 + i * 0.6180339887 + (i % 86400) / 86400.0);
    }
    // Longer than a read, so that a reader must take it past its buffer.
    TVMNote* longNote = levels[2]->NewNote();
    longNote->SetText(std::string(200'000, 'x') + everyByte);
    longNote->SetStamp(2958465.5);
    levels[3]->NewFolder()->SetText("");
    const std::string path = folder + "/Test.VMF";
    file.SaveToFile(path);
    return path;
}
