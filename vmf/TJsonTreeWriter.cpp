/*
 * Streams a tree of items as indented JSON, recursing from each folder into its children. Start
 * opens the "files" array, each Write adds one top, and Finish closes the array, so the calls must
 * come in that order. Write and Finish share first_, which places the commas and lets an array
 * without tops close on its own line.
 */
#include "vmf/TJsonTreeWriter.h"

#include "VM/TVMFolder.h"
#include "vmf/IsoStamp.h"
#include "vmf/TItemPath.h"
#include "vmf/TOutBuffer.h"
#include "vmf/Utf8Text.h"

TJsonTreeWriter::TJsonTreeWriter(TOutBuffer& out, TItemPath& paths, int depth)
    : out_(out), paths_(paths), depth_(depth) {}

void TJsonTreeWriter::Start() {
    out_.Append("{\n  \"format\": \"vmf-tree\",\n  \"version\": 1,\n  \"files\": [");
}

void TJsonTreeWriter::Write(const TVMFolder& top) {
    out_.Append(first_ ? "\n" : ",\n");
    first_ = false;
    Item(top, "    ", 0);
}

void TJsonTreeWriter::Finish() {
    out_.Append(first_ ? "]\n}\n" : "\n  ]\n}\n");
}

void TJsonTreeWriter::Item(const TVMNote& item, const std::string& indent, int level) {
    const auto* folder = dynamic_cast<const TVMFolder*>(&item);
    std::string object = indent + "{\"path\": \"" + JsonStringOfUtf8(paths_.Of(item)) +
                         "\", \"kind\": \"" + (folder != nullptr ? "folder" : "note") +
                         "\", \"title\": \"" + TItemPath::JsonTitle(item.Title()) +
                         "\", \"stamp\": \"" + IsoStamp(item.Stamp()) + "\"";
    if (folder == nullptr) {
        out_.Append(object + "}");
        return;
    }
    object += ", \"count\": " + std::to_string(folder->TotalCount());
    const int folders = folder->FolderCount();
    const int count = folders + folder->NoteCount();
    // A folder cut off by the depth limit has no "children" key, while an empty one has an empty
    // array, so the two can be told apart. With depth 1, a top at level 0 lists its children and a
    // filled folder at level 1 does not.
    if (count == 0 || (depth_ >= 0 && level >= depth_)) {
        out_.Append(object + (count == 0 ? ", \"children\": []}" : "}"));
        return;
    }
    out_.Append(object + ", \"children\": [\n");
    for (int i = 0; i < count; ++i) {
        // Folders come before notes: with 2 folders and 3 notes, i from 2 to 4 selects notes 0 to
        // 2.
        const TVMNote* child = i < folders ? static_cast<const TVMNote*>(folder->Folders(i))
                                           : folder->Notes(i - folders);
        Item(*child, indent + "  ", level + 1);
        out_.Append(i + 1 == count ? "\n" : ",\n");
    }
    out_.Append(indent + "]}");
}
