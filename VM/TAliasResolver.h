#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "VM/TAliasLink.h"

class TStorePath;
class TVMFolder;
class TVMNote;
class TVestamoor;

/// Finds the item an alias refers to (`TAliasLink`) among the top folders of a store.
///
/// The store file is found by its name, or, when no file has that name (it was renamed, or had
/// none yet), by the title of the path's first folder; then the path is followed from there.
/// What a path names stays the item where its titles still lead: a note whose text was edited
/// in place keeps its title and is found, whatever its stamp now is. Where a title is shared,
/// the path names the item by its position, and the stamp says whether the item there is still
/// the one; if not, the item of that title and stamp in the same folder is; if none is, and
/// none elsewhere either, the item at the position with the title (edited in place). An item
/// that is no
/// longer at its path is looked for in every top folder by its title and stamp together, which
/// moving keeps: exactly one such item is the item, moved. Anything else is stated plainly: the
/// item is gone (deleted, or renamed, which gives it a new stamp too), or several items fit and
/// none is taken.
///
/// A resolver answers for a store that does not change while it is asked, and keeps what it
/// learnt of large folders for the next alias.
class TAliasResolver {
public:
    enum class TOutcome {
        /// At its path.
        Found,
        /// Elsewhere, by its title and stamp.
        Moved,
        /// Not found; `Statement` says why.
        Gone,
    };

    struct TResolution {
        TOutcome Outcome = TOutcome::Gone;
        TVMNote* Item = nullptr;
        /// For `Gone`, what the user is told, in UTF-8.
        std::string Statement;
    };

    /// Resolves among `tops`, the store files' folders in their order.
    explicit TAliasResolver(std::vector<TVMFolder*> tops);

    /// Resolves among the folders of the store root: its store files, the trash and the
    /// special folders.
    explicit TAliasResolver(const TVestamoor& root);

    ~TAliasResolver();

    /// The item `alias` refers to. An item that is no alias, or whose text holds no path, is
    /// `Gone` with a statement that says so.
    TResolution Resolve(const TVMNote& alias);

    /// The item, or null when it is gone.
    TVMNote* Target(const TVMNote& alias);

    /// The text of a new alias of `item` (`TAliasLink::TextFor`), named through what this
    /// resolver learnt of the store's folders.
    std::string TextFor(const TVMNote& item);

private:
    TResolution ResolveReference(const TAliasLink::TReference& reference);
    TVMFolder* TopFor(const TAliasLink::TReference& reference, const std::string& topTitle) const;
    /// The one item below the tops with the reference's title and stamp, counting how many fit.
    TVMNote* FindByTitleAndStamp(const TAliasLink::TReference& reference, int& fitting);
    TStorePath& PathsOf(TVMFolder* top);

    std::vector<TVMFolder*> tops_;
    std::map<TVMFolder*, std::unique_ptr<TStorePath>> paths_;
    // Every item below the tops by its title, made at the first item looked for anywhere, so
    // that many aliases whose items moved or are gone cost one walk of the store, not one each.
    std::unordered_multimap<std::string_view, TVMNote*> byTitle_;
    bool indexed_ = false;
};
