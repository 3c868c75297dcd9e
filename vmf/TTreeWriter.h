#pragma once

#include <string>
#include <vector>

class TItemPath;
class TOutBuffer;
class TVMFolder;
class TVMNote;

/// Writes folders as a tree, one item a line, as `tree(1)` draws folders: sub-folders first,
/// then notes, in the order the file holds them; a folder shows its count in brackets, and a
/// title that a sibling shares is followed by the item's position, which paths use for it.
class TTreeWriter {
public:
    /// Writes to `out`; `depth` levels below each top (all when negative).
    TTreeWriter(TOutBuffer& out, TItemPath& paths, int depth);

    /// Writes the tree of one store file's folder.
    void Write(const TVMFolder& top);

private:
    void Line(const TVMNote& item, const std::string& lead);
    void Children(const TVMFolder& folder, const std::string& indent, int level);

    TOutBuffer& out_;
    TItemPath& paths_;
    int depth_;
};
