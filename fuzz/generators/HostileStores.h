#pragma once

#include <cstddef>
#include <string>

// Store files and tree-building programs that are long or wide, the inputs that froze the
// window and swelled the tool: the fuzz corpus holds them as files, and `make_hostile_stores`
// rebuilds those files from here. Stamps alternate between 2001 and 9999, so that the trash's
// purge removes half of what it reads and keeps the rest.

/// A store file whose folder holds one note of `length` bytes of `byte` and nothing else:
/// without a carriage return the whole text is the note's title.
std::string StoreWithLongTitle(std::size_t length, char byte);

/// A store file whose folder holds `notes` notes and `folders` sub-folders, each sub-folder with
/// one note, all with short texts that differ.
std::string WideStore(int notes, int folders);

/// A program for the tree builder of the round-trip targets (TFuzzTreeBuilder) that makes one
/// note with the longest text one step can give, 65,535 bytes of `byte`.
std::string BuilderLongTitle(char byte);

/// A program for the tree builder that makes `notes` notes and `folders` folders side by side
/// in the top folder.
std::string BuilderWideFolder(int notes, int folders);
