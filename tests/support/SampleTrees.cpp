/*
 * Builds small folder trees through the folders' own NewNote and NewFolder, and turns trees back
 * into strings that a test can compare. Two recursive walks read a tree, both taking a folder's
 * notes before its sub-folders. One gives the titles on a single line, decoded to UTF-8; the other
 * gives an indented listing of texts and stamps, with the text bytes left undecoded.
 */
#include "tests/support/SampleTrees.h"

#include <cstdio>

#include "VM/TVMFolder.h"
#include "platform/TMemoryStream.h"
#include "platform/Windows1251.h"

TDateTime At(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, millisecond);
}

TVMNote* AddNote(TVMFolder* parent, std::string_view text, TDateTime stamp) {
    TVMNote* note = parent->NewNote();
    note->SetText(text);
    note->SetStamp(stamp);
    return note;
}

TVMFolder* AddFolder(TVMFolder* parent, std::string_view text, TDateTime stamp) {
    TVMFolder* folder = parent->NewFolder();
    folder->SetText(text);
    folder->SetStamp(stamp);
    return folder;
}

TVMFolder* AddChain(TVMFolder* parent, int depth) {
    TVMFolder* folder = parent;
    // Each new folder becomes the parent of the next: depth 2 makes L1 and, inside it, L2, which
    // is returned. A depth of 0 adds nothing and returns `parent` itself.
    for (int level = 1; level <= depth; ++level) {
        folder = AddFolder(folder, "L" + std::to_string(level));
    }
    return folder;
}

std::vector<std::string> NoteTexts(const TVMFolder& folder) {
    std::vector<std::string> texts;
    for (int i = 0; i < folder.NoteCount(); ++i) {
        texts.emplace_back(folder.Notes(i)->Text());
    }
    return texts;
}

std::vector<std::string> FolderTitles(const TVMFolder& folder) {
    std::vector<std::string> titles;
    for (int i = 0; i < folder.FolderCount(); ++i) {
        titles.emplace_back(folder.Folders(i)->Title());
    }
    return titles;
}

namespace {

std::string Utf8Title(const TVMNote& item) {
    QString title;
    DecodeWindows1251(item.Title(), title);
    return title.toStdString();
}

}  // namespace

std::string Shape(const TVMFolder& folder) {
    std::string shape = Utf8Title(folder) + "[";
    // Both loops share the separator, so a comma also stands between the last note and the first
    // sub-folder, and none comes first when there are no notes. An empty folder gives "Title[]".
    const char* separator = "";
    for (int i = 0; i < folder.NoteCount(); ++i) {
        shape += separator + Utf8Title(*folder.Notes(i));
        separator = ", ";
    }
    for (int i = 0; i < folder.FolderCount(); ++i) {
        shape += separator + Shape(*folder.Folders(i));
        separator = ", ";
    }
    return shape + "]";
}

void ClearModified(TVMFolder& folder) {
    // The written bytes are dropped with `sink`; only the effect of the save on the flags is
    // wanted.
    TMemoryStream sink;
    folder.SaveToStream(sink);
}

namespace {

std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Where char is signed, Windows-1251 letters from 0x80 up are negative and would pass for
        // control bytes without this cast. A line feed becomes \x0A, which keeps each item on one
        // line.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

std::string StampText(TDateTime stamp) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    DecodeDate(stamp, year, month, day);
    DecodeTime(stamp, hour, minute, second, ms);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", year, month, day, hour,
                  minute, second, ms);
    return text;
}

void OutlineInto(const TVMFolder& folder, int depth, std::string& out) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    out += indent + "F \"" + Escaped(folder.Text()) + "\" " + StampText(folder.Stamp()) + "\n";
    for (int i = 0; i < folder.NoteCount(); ++i) {
        // Notes stand in the same column as the sub-folders' own lines, two spaces in; the letter
        // N or F tells them apart.
        const TVMNote* note = folder.Notes(i);
        out += indent + "  N \"" + Escaped(note->Text()) + "\" " + StampText(note->Stamp()) + "\n";
    }
    for (int i = 0; i < folder.FolderCount(); ++i) {
        OutlineInto(*folder.Folders(i), depth + 1, out);
    }
}

}  // namespace

std::string Outline(const TVMFolder& folder) {
    std::string out;
    OutlineInto(folder, 0, out);
    return out;
}
