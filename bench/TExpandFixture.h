#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bench/TBenchTreeWindow.h"

class TVestamoor;
class TVMFolder;
class TVMNote;

/// A store root with one ordinary folder of many notes, shown in a view of 400 x 600 pixels on
/// a window of its own, with the folder's row selected as the user leaves it before a choice.
/// The folder stands on the row below the root's.
class TExpandFixture {
public:
    static constexpr int FolderRow = 1;

    /// The folder holds `texts`, made through the store's API, with stamps in no relation to
    /// them.
    explicit TExpandFixture(const std::vector<std::string>& texts);
    /// The folder is the store file at `path`, opened as the program opens its files.
    explicit TExpandFixture(const std::string& path);
    ~TExpandFixture();

    TBenchTreeView& View() { return window_->View(); }
    TVMFolder& Folder() { return *folder_; }

    /// Orders the notes by their stamps, so that the next sort by text starts from an order
    /// that has nothing to do with the texts.
    void Scramble();
    /// The notes in the order that `Scramble` leaves.
    std::vector<TVMNote*> ScrambledNotes();

    void Collapse();
    void Expand();

    /// Expands the collapsed, scrambled folder and returns the milliseconds until the view has
    /// painted; throws when it painted less than a page.
    double TimedExpand();

    /// Processes what the last step left behind and forgets the rows it painted.
    void Settle();

private:
    void Show();

    std::unique_ptr<TVestamoor> root_;
    TVMFolder* folder_ = nullptr;
    std::unique_ptr<TBenchTreeWindow> window_;
};

/// Throws unless the view painted at least `rows` rows since the last look.
void ExpectPainted(TBenchTreeView& view, int rows);
