#pragma once

#include <string>

class TItemPath;
class TOutBuffer;
class TVMFolder;
class TVMNote;

/// Writes folders as the JSON form of `vmf tree --json` (docs/vmf-json.md): each item with its
/// path, kind, title, stamp and, for a folder, the count the window shows and its children, in
/// the order `vmf tree` lists them. Texts are left out: `vmf export --to json` carries them.
class TJsonTreeWriter {
public:
    /// Writes to `out`; `depth` levels below each top (all when negative).
    TJsonTreeWriter(TOutBuffer& out, TItemPath& paths, int depth);

    /// Writes the document's head; then `Write` for each top; then `Finish`.
    void Start();

    /// Writes the tree of one store file's folder.
    void Write(const TVMFolder& top);

    void Finish();

private:
    void Item(const TVMNote& item, const std::string& indent, int level);

    TOutBuffer& out_;
    TItemPath& paths_;
    int depth_;
    bool first_ = true;
};
