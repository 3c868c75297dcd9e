/*
 * Draws a folder and what lies below it by recursion: `Line` writes one item, while `Children`
 * walks a folder's items and hands down the indent that deeper lines begin with.
 */
#include "vmf/TTreeWriter.h"

#include "VM/TVMFolder.h"
#include "vmf/TItemPath.h"
#include "vmf/TOutBuffer.h"

TTreeWriter::TTreeWriter(TOutBuffer& out, TItemPath& paths, int depth)
    : out_(out), paths_(paths), depth_(depth) {}

void TTreeWriter::Write(const TVMFolder& top) {
    Line(top, "");
    Children(top, "", 1);
}

void TTreeWriter::Line(const TVMNote& item, const std::string& lead) {
    std::string line = lead + TItemPath::EscapedTitle(item.Title());
    if (TItemPath::IsLong(item.Title()) || paths_.TitleRepeats(item)) {
        line += " [#" + std::to_string(paths_.PositionOf(item)) + "]";
    }
    if (const auto* folder = dynamic_cast<const TVMFolder*>(&item)) {
        line += " (" + std::to_string(folder->TotalCount()) + ")";
    }
    line += '\n';
    out_.Append(line);
}

void TTreeWriter::Children(const TVMFolder& folder, const std::string& indent, int level) {
    // The top's children are level 1, so a depth of 1 prints them and stops at level 2, and a
    // depth of 0 leaves the top alone.
    if (depth_ >= 0 && level > depth_) {
        return;
    }
    const int folders = folder.FolderCount();
    const int count = folders + folder.NoteCount();
    for (int i = 0; i < count; ++i) {
        const bool last = i + 1 == count;
        // One index runs over both lists: with 2 folders, `i` = 3 is `Notes(1)`.
        const TVMNote* child = i < folders ? static_cast<const TVMNote*>(folder.Folders(i))
                                           : folder.Notes(i - folders);
        Line(*child, indent + (last ? "└── " : "├── "));
        if (i < folders) {
            // The bar goes on below a folder only while siblings follow it.
            Children(*folder.Folders(i), indent + (last ? "    " : "│   "), level + 1);
        }
    }
}
