#pragma once

#include <string>

class TVestamoorFile;

// Small store files for the tool's tests, built with the store's own classes and written by its
// own writer, so that they are exactly what the window writes.

/// "Работа": Cyrillic titles, a folder's own text, a sub-folder with notes, an empty folder, two
/// notes that share a title, a picture note, and a chain of folders four levels deep.
void FillWorkStore(TVestamoorFile& file);

/// Writes the store of `FillWorkStore` to `path`.
void WriteWorkStore(const std::string& path);

/// "Дом": a second store file with a note of its own, for data folders.
void WriteHomeStore(const std::string& path);
