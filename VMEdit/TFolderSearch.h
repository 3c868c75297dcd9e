#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

class TAliasResolver;
class TVMFolder;
class TVMNote;
class TWordMatcher;

/// "Поиск в папке": the items below a folder whose texts hold every word, by the store's one
/// rule of matching (`TWordMatcher`, the rule of `vmf find`: without regard to case, "е" and "ё"
/// alike), in the order the tree shows them when every folder is open: a folder, then its
/// sub-folders with everything below each, then its notes, each list sorted by text as the tree
/// view sorts it (items of equal texts in the order they are kept), the root's special folders
/// last, and the search result in the order it holds its items (`KeepsItsOrder`).
///
/// An alias stands for its item: the item's text is searched and the item is the hit, at the
/// alias's place and once however many aliases lead to it, so that a search in the search
/// result itself, which holds aliases, searches the items found before. An alias whose item is
/// gone is passed over.
///
/// The search reads the store and changes nothing; the store must not change while it is made.
/// It looks at a large store on several threads at once, and only the hits are put in the
/// tree's order, so the order costs what the hits are many, not what the store is.
class TFolderSearch {
public:
    /// The words of what the user typed (UTF-8), separated by blanks, in Windows-1251. A word
    /// with a character the code page cannot hold is left out and named in `refused` (UTF-8):
    /// no text of the store can hold it, so the search would find nothing, and the user is to
    /// be told so instead.
    static std::vector<std::string> Words(std::string_view typed,
                                          std::vector<std::string>& refused);

    /// A search of the items below `scope`, itself left out, aliases resolved through
    /// `resolver`.
    TFolderSearch(const TVMFolder& scope, TAliasResolver& resolver);

    /// The first `limit` items whose texts `matcher` matches, in the tree's order; `found`, when
    /// given, learns how many items match in all.
    std::vector<TVMNote*> Match(const TWordMatcher& matcher,
                                std::size_t limit = std::numeric_limits<std::size_t>::max(),
                                std::size_t* found = nullptr) const;

    /// How many places the search looks at.
    std::size_t Size() const { return places_.size(); }

private:
    const TVMFolder& scope_;
    TAliasResolver& resolver_;
    // Every item below the scope, in the order of a walk that meets each list in its order.
    std::vector<TVMNote*> places_;
};
