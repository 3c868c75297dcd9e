#pragma once

#include <vector>

class TVMNote;

/// The floor of a sort by text: `notes` in the plain order of their bytes, sorted the way a
/// careful engineer sorts byte strings, and written to `out`. Each note gets the first eight
/// bytes of its text and its place (twelve bytes, the notes and their texts fetched ahead of
/// use); whole texts are compared only where those eight bytes agree. The sort of the store
/// does the same with its keys in place of the texts' own bytes.
void SortByBytes(const std::vector<TVMNote*>& notes, TVMNote** out);
