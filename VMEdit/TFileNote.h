#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

class TVMFolder;

/// "LoadFromFile": what a file becomes as a note of a folder, read and checked before anything
/// changes; `TLoadFileCommand` puts the note in.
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
/// What cannot be done fails when the object is made, with `EVMFileNoteError` and its reason: a
/// file that is missing, no regular file, larger than `MaxFileBytes`, no text and no picture, a
/// picture whose bytes are not of its kind, and a picture for a folder kept in no store file. A
/// text with characters that Windows-1251 cannot hold is no failure: they are named in
/// `Unkept`, each with its line and column, and stand as "?" in `Text`, so that the user may
/// choose before anything changes.
class TFileNote {
public:
    /// The largest file taken, as the picture loader takes no larger picture.
    static constexpr std::int64_t MaxFileBytes = 256LL * 1024 * 1024;

    /// Reads `path` as a note for `target`.
    TFileNote(const std::string& path, const TVMFolder& target);
    ~TFileNote();
    TFileNote(const TFileNote&) = delete;
    TFileNote& operator=(const TFileNote&) = delete;

    /// Whether the file becomes a picture note.
    bool IsPicture() const { return !copy_.empty(); }

    /// The note's text, in Windows-1251.
    const std::string& Text() const { return text_; }

    /// The characters of a text file that Windows-1251 cannot hold, in a sentence that names the
    /// file and the first of them with their lines and columns (UTF-8); empty when there are
    /// none.
    const std::string& Unkept() const { return unkept_; }

    /// Where the picture is copied to; empty for a text.
    const std::string& CopyPath() const { return copy_; }

    /// Writes the copy of a picture; nothing for a text. Fails with `EVMFileNoteError`, leaving
    /// no file, when the copy cannot be written (its name was taken since, the disk is full).
    void Copy();

    /// Removes the copy that `Copy` made, unless another file stands under its name by now.
    void RemoveCopy();

private:
    void ReadPicture(const std::string& name, const TVMFolder& target);

    std::string source_;
    std::string bytes_;
    std::string text_;
    std::string unkept_;
    std::string copy_;
    // The copy written, known by its device, inode, size and time of change, so that a file
    // put under its name since is not taken for it.
    bool copied_ = false;
    struct stat copyInfo_ {};
};
