#pragma once

#include <cstdint>
#include <vector>

#include "VM/TVMNote.h"

/// A note that also holds an ordered list of sub-folders and an ordered list of notes, and a
/// flag that says whether its own content or title changed since it was made, read or written.
///
/// A folder owns its children and deletes them with itself. Recursive operations walk the tree
/// on the call stack; reading refuses folder records nested deeper than `MaxNesting`, which
/// keeps every such walk over a tree read from a file within a small part of the stack.
class TVMFolder : public TVMNote {
public:
    /// The deepest nesting of folder records that a read accepts: the record being read counts
    /// as level 1.
    static constexpr int MaxNesting = 1000;

    /// Appends the folder to `parent`'s sub-folders (marking `parent` modified); the new folder
    /// itself is not modified.
    explicit TVMFolder(TVMFolder* parent = nullptr);

    /// Deletes every child, then leaves the parent's list.
    ~TVMFolder() override;

    /// The position in the parent's sub-folder list, or -1 without a parent.
    int IndexInParent() const override;

    /// Moves the folder to the end of `parent`'s sub-folder list.
    void SetParent(TVMFolder* parent) override;

    /// Replaces a different text, stamps the folder and marks the folder itself modified.
    void SetText(std::string_view text) override;

    /// Reads a folder record with everything below it, replacing the children. The children
    /// read are plain notes and folders.
    void LoadFromStream(TStream& stream) override;

    /// Writes a folder record with everything below it and clears the flags it wrote
    /// (`SaveRecord`).
    void SaveToStream(TStream& stream) override;

    virtual int FolderCount() const;

    /// The sub-folder at `index`; fails with `EListError` outside 0 to `FolderCount() - 1`.
    virtual TVMFolder* Folders(int index) const;

    /// The number of notes and folders below this folder at any depth, itself not counted.
    virtual int TotalCount() const;

    /// Appends copies of this folder's notes and sub-folders to `target` and gives it this
    /// folder's stamp and text. `target` must not lie below this folder.
    virtual void AssignToFolder(TVMFolder* target);

    /// Reorders both lists: 0 leaves them, 1 sorts by the whole text (locale-aware, ignoring
    /// case), any other code by stamp, oldest first. Not stable; no stamp or flag changes.
    virtual void Sort(std::uint8_t code);

    int NoteCount() const;

    /// The note at `index`; fails with `EListError` outside 0 to `NoteCount() - 1`.
    TVMNote* Notes(int index) const;

    /// A new, empty note at the end of this folder's notes.
    TVMNote* NewNote();

    /// A new, empty folder at the end of this folder's sub-folders.
    TVMFolder* NewFolder();

    /// Deletes all children: the notes from the last, then the sub-folders from the last.
    void Clear();

    /// Whether this folder or any folder below it is modified.
    bool IsModified() const;

    /// This folder's own flag.
    bool Modified() const { return modified_; }

protected:
    void SetModified(bool modified);

    /// Writes the folder record: the note part, the notes and every sub-folder's record, then
    /// clears the flag. Sub-folders are written this way whatever their class, so a record
    /// never holds a file header.
    void SaveRecord(TStream& stream);

    /// Takes `folder` out of the sub-folder list without changing its parent link or any flag;
    /// returns whether it was there. For the store root, which keeps its special folders last.
    bool ExtractFolder(TVMFolder* folder);

    /// Appends a folder that `ExtractFolder` took out, again without touching any flag.
    void RestoreFolder(TVMFolder* folder);

private:
    friend class TVMNote;

    void RemoveNote(TVMNote* note);
    void ReadChildren(TStream& stream);

    std::vector<TVMFolder*> folders_;
    std::vector<TVMNote*> notes_;
    bool modified_ = false;
};
