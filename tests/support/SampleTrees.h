#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"

class TVMFolder;
class TVMNote;

// Builders of small store trees for tests, and a readable outline of a tree to compare them.

/// A moment given by its calendar fields.
TDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0);

/// A new note under `parent` with `text` and then `stamp` (set after the text, so it stays).
TVMNote* AddNote(TVMFolder* parent, std::string_view text, TDateTime stamp = 36000.5);

/// A new folder under `parent` with `text` and then `stamp`.
TVMFolder* AddFolder(TVMFolder* parent, std::string_view text, TDateTime stamp = 36000.5);

/// A chain of `depth` folders, each the only sub-folder of the one before, the first under
/// `parent`; returns the deepest.
TVMFolder* AddChain(TVMFolder* parent, int depth);

/// Clears the `Modified` flags of `folder` and every folder below it, the way writing it does.
void ClearModified(TVMFolder& folder);

/// The texts of a folder's notes, in list order.
std::vector<std::string> NoteTexts(const TVMFolder& folder);

/// The titles of a folder's sub-folders, in list order.
std::vector<std::string> FolderTitles(const TVMFolder& folder);

/// The shape of a folder on one line: its title and, in brackets, the titles of its notes and
/// the shapes of its sub-folders, in list order, in UTF-8: "Notes[alpha, beta, Sub[gamma]]".
std::string Shape(const TVMFolder& folder);

/// One line per item below and including `folder`, indented by depth: its kind, its text with
/// control bytes escaped, and its stamp to the millisecond. Two trees with equal outlines hold
/// the same texts and stamps in the same order.
std::string Outline(const TVMFolder& folder);
