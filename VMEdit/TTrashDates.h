#pragma once

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/DateTime.h"

class TVMNote;

/// The stamps that the items in the trash had of their own before they were deleted.
///
/// The trash's purge judges an item by its stamp, and so does every program that reads the
/// trash file. So an item that goes into the trash is stamped with the moment of its deletion,
/// with everything below it: whatever purges the trash, the item stays at least the retention
/// period after it was deleted. Its own stamps are kept here, and beside the trash's record in
/// the trash file (`TTrashTrailer`), so that an item taken back out of the trash has its own
/// dates again.
class TTrashDates {
public:
    /// One item's stamp and kept date, as a command puts them back.
    struct TEntry {
        TVMNote* Item;
        TDateTime Stamp;
        std::optional<TDateTime> Own;
    };
    using TSnapshot = std::vector<TEntry>;

    /// The stamps and kept dates of `item` and everything below it.
    TSnapshot Snapshot(TVMNote* item) const;

    /// Gives every item of `snapshot` the stamp and kept date it had then.
    void Restore(const TSnapshot& snapshot);

    /// `item` and everything below it have gone into the trash at `now`: each keeps its stamp
    /// here and is stamped `now`.
    void Enter(TVMNote* item, TDateTime now);

    /// `item` has left the trash: it and every item below it that has a kept date is stamped
    /// with it again, and the date is no longer kept.
    void Leave(TVMNote* item);

    /// The kept date of `item`, if it has one.
    std::optional<TDateTime> Own(const TVMNote* item) const;

    /// Keeps `own` as the date of `item`.
    void Keep(const TVMNote* item, TDateTime own);

    /// Forgets the kept date of `item` alone: its text changed in the trash, so its stamp is
    /// its own again.
    void Forget(const TVMNote* item);

    /// Forgets the kept dates of `item` and everything below it, which are about to be deleted.
    void ForgetAll(TVMNote* item);

    /// Forgets every kept date but those of `items`: the others' items are gone.
    void KeepOnly(const std::unordered_set<const TVMNote*>& items);

    /// How many dates are kept.
    std::size_t Size() const { return own_.size(); }

private:
    std::unordered_map<const TVMNote*, TDateTime> own_;
};
