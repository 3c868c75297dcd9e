#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "VM/TVMNote.h"

/// A note that also holds an ordered list of sub-folders and an ordered list of notes, and a
/// flag that says whether its own content or title changed since it was made, read or written.
///
/// A folder owns its children and deletes them with itself. A tree built through these calls
/// may be nested to any depth, so the walks over a whole subtree (counting, the modified test,
/// copying, deleting) keep their own stack on the heap instead of recursing. Reading and
/// writing recurse once per level of folder records, and both refuse records nested deeper
/// than `MaxNesting`, which keeps them within a small part of the call stack and makes every
/// file the store writes one that it can read again.
class TVMFolder : public TVMNote {
public:
    /// The deepest nesting of folder records that a read accepts and a write produces: the
    /// record being read or written counts as level 1.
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
    /// (`SaveRecord`). A tree nested deeper than `MaxNesting` fails with `EVMFNestingError`
    /// before a byte is written.
    void SaveToStream(TStream& stream) override;

    virtual int FolderCount() const;

    /// The sub-folder at `index`; fails with `EListError` outside 0 to `FolderCount() - 1`.
    virtual TVMFolder* Folders(int index) const;

    /// The number of notes and folders below this folder at any depth, itself not counted. A
    /// folder whose content is not in memory counts as its `CountStandIn`. The sum wraps
    /// around as 32-bit arithmetic does, since header counts come from files and may be any
    /// value.
    virtual int TotalCount() const;

    /// Appends copies of this folder's notes and sub-folders to `target` and gives it this
    /// folder's stamp and text. `target` must not lie below this folder.
    virtual void AssignToFolder(TVMFolder* target);

    /// Writes the start of this folder's record: its note part, its notes and the count of its
    /// sub-folders, and clears its own flag; the records of the sub-folders follow. With
    /// `SaveFolderRecord` this writes a record in parts, so that the parts of a large file can
    /// be made side by side: calls for different parts may run on threads of their own, while
    /// nothing else touches the tree.
    void SaveRecordHead(TStream& stream);

    /// Writes the record of sub-folder `index` as this folder's record holds it: a plain folder
    /// record whatever the sub-folder's class, its flags cleared.
    void SaveFolderRecord(int index, TStream& stream);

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

    /// The count that stands for this folder's whole content, in its own `TotalCount` and in
    /// that of every folder above it, or none when its children are counted.
    virtual std::optional<int> CountStandIn() const;

    /// Called when `folder` has left this folder's sub-folder list, moved away or deleted. It
    /// is not called during this folder's own destruction, when the dynamic type is already
    /// `TVMFolder`.
    virtual void FolderRemoved(TVMFolder* folder);

    /// Fails with `EVMFNestingError` when the folder records of this folder and everything
    /// below it would nest deeper than `MaxNesting`.
    void CheckNesting() const;

    /// Writes the folder record: the note part, the notes and every sub-folder's record, then
    /// clears the flag. Sub-folders are written this way whatever their class, so a record
    /// never holds a file header.
    void SaveRecord(TStream& stream);

    /// Writes the note part, the notes and the count of the sub-folders.
    void WriteRecordHead(TStream& stream) const;

    /// Takes `folder` out of the sub-folder list without changing its parent link or any flag;
    /// returns whether it was there. For the store root, which keeps its special folders last.
    bool ExtractFolder(TVMFolder* folder);

    /// Appends a folder that `ExtractFolder` took out, again without touching any flag.
    void RestoreFolder(TVMFolder* folder);

private:
    friend class TVMNote;

    enum TWalkStep { wsDescend, wsSkip, wsStop };

    /// Visits this folder and every folder below it with its nesting (this folder being 1),
    /// each before the folders below it, keeping the folders still to visit on the heap.
    /// `visit` returns whether to go below the folder, pass it by, or end the walk; returns
    /// false when the walk was ended.
    template <typename Visit>
    bool WalkFolders(Visit visit) const;

    void RemoveNote(TVMNote* note);
    void ReadChildren(TStream& stream);

    /// Copies this folder's notes into `target`, the count taken first.
    void CopyNotesTo(TVMFolder* target) const;

    /// Empties the sub-folder list into `deferred`, for the `Clear` that is deleting the folder
    /// that holds this one.
    void DeferFolders(std::vector<TVMFolder*>& deferred);

    std::vector<TVMFolder*> folders_;
    std::vector<TVMNote*> notes_;
    bool modified_ = false;
};
