#pragma once

#include <string>
#include <string_view>
#include <vector>

class TAliasResolver;
class TVMFolder;
class TVMNote;
class TWordMatcher;

/// "Поиск в папке": the items below a folder whose texts hold every word, by the store's one
/// rule of matching (`TWordMatcher`, the rule of `vmf find`: without regard to case, "е" and "ё"
/// alike), in tree order: a folder, then its sub-folders with everything below each, then its
/// notes, as the tree lists them when every folder is open and as `vmf tree` prints them.
///
/// An alias stands for its item: the item's text is searched and the item is the hit, once
/// however many aliases lead to it, so that a search in the search result itself, which holds
/// aliases, searches the items found before. An alias whose item is gone is passed over.
///
/// The search reads the store and changes nothing. Gathering the items (`Gather`) walks the
/// tree and must run where the store is changed (the window's thread); matching (`Match`) only
/// reads texts and may run on any thread while the store stays unchanged; it looks at a large
/// store on several threads at once.
class TFolderSearch {
public:
    /// The words of what the user typed (UTF-8), separated by blanks, in Windows-1251. A word
    /// with a character the code page cannot hold is left out and named in `refused` (UTF-8):
    /// no text of the store can hold it, so the search would find nothing, and the user is to
    /// be told so instead. No words at all make no matcher (`EVMSearchError`).
    static std::vector<std::string> Words(std::string_view typed,
                                          std::vector<std::string>& refused);

    /// Gathers the items below `scope`, itself left out, aliases resolved through `resolver`.
    TFolderSearch(const TVMFolder& scope, TAliasResolver& resolver);

    /// The items whose texts `matcher` matches, in tree order.
    std::vector<TVMNote*> Match(const TWordMatcher& matcher) const;

    /// How many items were gathered.
    std::size_t Size() const { return items_.size(); }

private:
    std::vector<TVMNote*> items_;
};
