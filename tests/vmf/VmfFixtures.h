#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TTempDir.h"

class TVestamoorFile;

// Small store files for the tool's tests, built with the store's own classes and written by its
// own writer, so that they are exactly what the window writes.

/// "Работа": Cyrillic titles, a folder's own text, a sub-folder with notes, an empty folder, two
/// notes that share a title, a picture note, and a chain of folders four levels deep.
void FillWorkStore(TVestamoorFile& file);

/// Writes the store of `FillWorkStore` to `path`.
void WriteWorkStore(const std::string& path);

/// A store file of one folder titled "Top" (2000-01-02 03:04:05) holding notes with `texts`
/// (2001-02-03 04:05:06), in order.
void WriteNotesStore(const std::string& path, const std::vector<std::string>& texts);

/// "Дом": a second store file with a note of its own, for data folders.
void WriteHomeStore(const std::string& path);

/// A test's own folder holding "Work.VMF" (`FillWorkStore`) and the picture "cat.jpg" that it
/// names.
class TWorkFolderFixture : public testing::Test {
protected:
    TWorkFolderFixture();

    std::string File(const std::string& name) const { return dir_.File(name); }

    /// Writes a store file of one folder titled "Top" holding notes with `texts`.
    std::string WriteNotes(const std::string& name, const std::vector<std::string>& texts) const;

    TTempDir dir_;
};

/// The outline (`Outline`) of the store file at `path`, read with the store's own classes.
std::string OutlineOfFile(const std::string& path);

/// A test's own empty folder.
class TFolderFixture : public testing::Test {
protected:
    std::string File(const std::string& name) const { return dir_.File(name); }

    TTempDir dir_;
};

/// The files and folders below `folder`, hidden ones too, sorted, with a "== path" line before
/// each and a file's contents after it.
std::string FolderListing(const std::string& folder);
