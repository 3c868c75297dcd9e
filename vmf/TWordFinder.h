#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TItemPath;
class TOutBuffer;
class TVMFolder;
class TVMNote;
class TWordMatcher;

/// Walks store files and writes the path of every item whose text (or title) the store's
/// search rule (`TWordMatcher`) matches, each followed by the line of the text where the first
/// word stands; or, as JSON, one object for each such item.
///
/// The items of a large store are looked at on several threads at once, each taking a run of
/// them; nothing is written to the store, and the hits are written in the order of the tree.
class TWordFinder {
public:
    /// `titlesOnly` looks at the titles alone, and then no line of context is written; `json`
    /// writes each hit as an object of the array that the caller opens and closes.
    TWordFinder(const TWordMatcher& matcher, bool titlesOnly, bool json, TItemPath& paths,
                TOutBuffer& out);

    /// Looks at `top` and everything below it, and writes the hits in the order `vmf tree`
    /// lists the items.
    void Search(const TVMFolder& top);

    /// How many items matched so far.
    std::size_t Hits() const { return hits_; }

    /// The line around `at` in `text`, made fit for one line of output: no control characters,
    /// no surrounding blanks, and cut around `at` with an ellipsis when it is long.
    static std::string ContextLine(std::string_view text, std::size_t at);

private:
    /// Where the first word stands in the item's text, or npos when the item is no hit.
    std::size_t Match(const TVMNote& item) const;
    void Write(const TVMNote& item, std::size_t firstAt);
    static void Collect(const TVMFolder& folder, std::vector<const TVMNote*>& items);

    const TWordMatcher& matcher_;
    bool titlesOnly_;
    bool json_;
    TItemPath& paths_;
    TOutBuffer& out_;
    std::size_t hits_ = 0;
};
