#pragma once

#include <memory>
#include <string>
#include <vector>

class TVMFolder;
class TVMNote;

/// Fills the search result folder with the aliases of a search's hits, replacing what it held:
/// a change of the store that can be taken back and made again, for the window's commands to
/// wrap. The folder is never saved, so nothing here reaches a file.
///
/// While applied, the fill holds the folder's earlier content; while reverted, the aliases it
/// made. Whatever it holds is deleted with it.
class TSearchResultFill {
public:
    /// `texts` are the aliases' texts, in the order of the hits (`TAliasResolver::TextFor`).
    TSearchResultFill(TVMFolder& result, std::vector<std::string> texts);
    ~TSearchResultFill();
    TSearchResultFill(const TSearchResultFill&) = delete;
    TSearchResultFill& operator=(const TSearchResultFill&) = delete;

    /// Takes the folder's notes and sub-folders out and puts the aliases in, made the first
    /// time, the same items after a `Revert`.
    void Apply();

    /// Takes the aliases out and puts the earlier content back, in its order.
    void Revert();

    /// The aliases, in the order of the hits; empty before the first `Apply`.
    const std::vector<TVMNote*>& Aliases() const { return aliases_; }

    /// The items taken out of the folder by the last `Apply`, for those who refer to them.
    const std::vector<TVMNote*>& Earlier() const { return earlier_; }

private:
    TVMFolder& result_;
    std::vector<std::string> texts_;
    std::vector<TVMNote*> aliases_;
    std::vector<TVMNote*> earlier_;
    bool applied_ = false;
};
