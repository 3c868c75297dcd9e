#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>

#include "VM/TVMText.h"
#include "platform/DateTime.h"

class TStream;
class TVMFolder;

/// A piece of Windows-1251 text with a timestamp; the base of every item of the store.
///
/// Items are heap objects owned by their folder: a note made with a parent is appended to the
/// parent's note list, and deleting a note takes it out of that list. A note without a parent
/// belongs to whoever made it. Kinds of items are told apart with `dynamic_cast`.
///
/// How the text is stored is private: callers see it as a view that stays valid until the text
/// next changes or the item goes.
class TVMNote {
public:
    /// Appends the note to `parent`'s notes (marking `parent` modified) and stamps it with the
    /// current time; the text starts empty.
    explicit TVMNote(TVMFolder* parent = nullptr);

    /// Takes the note out of its parent's list, marking the parent modified.
    virtual ~TVMNote();

    TVMNote(const TVMNote&) = delete;
    TVMNote& operator=(const TVMNote&) = delete;

    /// Items made with `new` live in the store heap, which keeps no header per item: deleting
    /// one passes the size of the item's own class and of the room its text has in its block
    /// (a note read from a file holds its text), so the item is destroyed by its virtual
    /// destructor from within `operator delete`, which first asks the text for its room.
    static void* operator new(std::size_t size);
    static void operator delete(TVMNote* item, std::destroying_delete_t, std::size_t size) noexcept;
    /// For a constructor that fails, before any room is given.
    static void operator delete(void* item, std::size_t size) noexcept;

    /// The folder whose list holds this item, or null.
    TVMFolder* Parent() const { return parent_; }

    /// Moves the item to the end of `parent`'s list (or out of every list for null), marking
    /// the old and the new parent modified; nothing happens when `parent` is the present one.
    virtual void SetParent(TVMFolder* parent);

    /// The whole text.
    std::string_view Text() const { return text_.View(); }

    /// Asks the processor to fetch the text without waiting for it, for loops over many items
    /// that will read their texts soon.
    void FetchText() const { text_.Fetch(); }

    /// Replaces a different text, stamps the note with the current time and marks its parent
    /// modified; an equal text changes nothing.
    virtual void SetText(std::string_view text);

    /// When the text last changed, or when the item was made or copied.
    TDateTime Stamp() const { return stamp_; }

    /// Stores a stamp and nothing else: no flag changes.
    void SetStamp(TDateTime stamp);

    /// The text before the first CR, or the whole text without one.
    std::string_view Title() const;

    /// The number of ancestors: 0 without a parent.
    int Level() const;

    /// The position in the parent's note list, or -1 without a parent.
    virtual int IndexInParent() const;

    /// Reads a note record (stamp, guarded length, text) into this item, setting the fields
    /// directly: no stamp is renewed and no flag changes.
    void ReadNotePart(TStream& stream);

    /// Reads the item's record; for a note that is `ReadNotePart`.
    virtual void LoadFromStream(TStream& stream);

    /// Writes the item's record.
    virtual void SaveToStream(TStream& stream);

protected:
    /// Sets the text without renewing the stamp or touching any flag, for the fixed titles of
    /// the special folders.
    void AssignText(std::string_view text);

    /// Writes the stamp, length and text of this item: the note part of every record.
    void SaveNotePart(TStream& stream) const;

    /// Marks the parent modified, if there is one.
    void MarkParentModified();

    /// Stores the parent link alone, for the folder's own `SetParent`, which keeps its folder in
    /// the parent's sub-folder list instead of the note list.
    void StoreParent(TVMFolder* parent) { parent_ = parent; }

private:
    friend class TVMFolder;

    struct TRead {};

    /// The fields of a note read from a file, with a stamp that was just read, so the clock is
    /// not asked; `MakeRead` puts it in its folder's list.
    TVMNote(TVMFolder* parent, TDateTime stamp, TRead) : parent_(parent), stamp_(stamp) {}

    /// A note read from a file, in one block with `room` bytes after its fields for its text,
    /// appended to the notes of `parent` (which becomes modified) without the virtual
    /// `SetParent`: the one path of every note a read makes.
    static TVMNote* MakeRead(TVMFolder* parent, TDateTime stamp, std::size_t room);

    /// Makes a note under `parent` and reads a note record into it, its text copied once from
    /// the stream into its place: in the note's block where the block stays within
    /// `MaxBlockInPlace`. What was read before a failure stays: a note whose stamp could not be
    /// read has the time of making, one whose length could not be read has an empty text, one
    /// whose text was cut short has zero bytes after what was read.
    static void ReadNewNote(TVMFolder* parent, TStream& stream);

    /// A copy of `source` appended to the notes of `parent`, as a new note given the source's
    /// stamp and then its text: stamped now unless the text is empty. The text is copied once,
    /// into the note's block where it fits there.
    static TVMNote* MakeCopy(TVMFolder* parent, const TVMNote& source);

    /// `ReadNewNote` `count` times, in one loop.
    static void ReadNewNotes(TVMFolder* parent, TStream& stream, std::int32_t count);

    /// The rest of `ReadNewNote` for a text that is not all in the stream's window or does not
    /// fit in place.
    static void ReadNewNoteSlowly(TVMFolder* parent, TStream& stream, TDateTime stamp,
                                  std::int32_t length);

    /// Reads the `length` bytes of the text of a record.
    void ReadText(TStream& stream, std::int32_t length);

    /// Whether a text of `length` bytes can be in what is left of `stream`.
    static bool FitsInStream(const TStream& stream, std::int32_t length);

    /// The largest block of a note read from a file with its text in place: the heap's exact
    /// sizes, beyond which blocks are rounded.
    static constexpr std::size_t MaxBlockInPlace = 512;
    /// The room a note read from a file has for its text in its block at most: the block less
    /// the note's own 32 bytes.
    static constexpr std::size_t MaxRoomInPlace = MaxBlockInPlace - 32;

    TVMFolder* parent_ = nullptr;
    TDateTime stamp_ = 0;
    TVMText text_;
};
