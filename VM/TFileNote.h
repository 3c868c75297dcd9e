#pragma once

#include <cstdint>
#include <string>

class TVMFolder;
class TVMNote;

/// "LoadFromFile": a file becomes a note at the end of a folder, as a change of the store that
/// can be taken back and made again, for the window's commands to wrap.
///
/// A text file becomes a note with its text (`TTextFileDecoder`: UTF-8, UTF-16 or Windows-1251,
/// found from the bytes), its first line the title; a text whose first line is blank gets the
/// file's name as its title. A picture of a kind the window shows (BMP, ICO, JPEG, WMF, EMF, by
/// its extension and its first bytes) becomes a picture note, "img <name>", and the file is
/// copied beside the store file of the folder, under its own name or, when that is taken, the
/// first free "<name>-2", "<name>-3"...: no file is ever written over, the name is the file's
/// last part made safe (no separators, no leading dot, no control characters, only what
/// Windows-1251 holds), and the copy is made through no link.
///
/// Everything is read and checked when the object is made, and what cannot be done fails then
/// with `EVMFileNoteError` and its reason, before anything changes: a file that is missing, no
/// regular file, larger than `MaxFileBytes`, no text and no picture, a picture whose bytes are
/// not of its kind, a picture for a folder kept in no store file, and a text with characters
/// that Windows-1251 cannot hold, each named with its line and column.
class TFileNote {
public:
    /// The largest file taken, as the picture loader takes no larger picture.
    static constexpr std::int64_t MaxFileBytes = 256LL * 1024 * 1024;

    TFileNote(const std::string& path, TVMFolder& target);
    ~TFileNote();
    TFileNote(const TFileNote&) = delete;
    TFileNote& operator=(const TFileNote&) = delete;

    /// Whether the file becomes a picture note.
    bool IsPicture() const { return !copy_.empty(); }

    /// The note's text, in Windows-1251.
    const std::string& Text() const { return text_; }

    /// Where the picture is copied to; empty for a text.
    const std::string& CopyPath() const { return copy_; }

    /// Copies the picture (for a picture note) and puts the note at the end of the folder: made
    /// the first time, the same note after a `Revert`. Fails with `EVMFileNoteError`, changing
    /// nothing, when the copy cannot be written (its name was taken since, the disk is full).
    void Apply();

    /// Takes the note out again and removes the copy that `Apply` made.
    void Revert();

    /// The note; null before the first `Apply`.
    TVMNote* Note() const { return note_; }

private:
    void ReadPicture(const std::string& name);
    void CopyPicture() const;

    TVMFolder& target_;
    std::string source_;
    std::string bytes_;
    std::string text_;
    std::string copy_;
    TVMNote* note_ = nullptr;
    bool applied_ = false;
};
