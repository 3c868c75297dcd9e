#pragma once

#include "platform/DateTime.h"

class TTrashDates;
class TVMNote;
class TVestamoor;

/// What a command of the window (`TEditCommand`) needs beside the items it changes: the store,
/// the trash's kept dates, the clock, and the ones who must hear of a change.
class TEditContext {
public:
    virtual ~TEditContext();

    virtual TVestamoor& Root() = 0;
    virtual TTrashDates& Dates() = 0;

    /// The moment of the command, which stamps what goes into the trash.
    virtual TDateTime Now() = 0;

    /// The store file that keeps `place` changed and is to be written again. Called with the
    /// places an item leaves and enters, before it leaves and after it entered.
    virtual void Touch(const TVMNote* place) = 0;

    /// `item` with everything below it is out of the tree and is about to be deleted for good;
    /// nothing may refer to it afterwards.
    virtual void Forget(TVMNote* item) = 0;
};
