/*
 * Sets are held by pointer, so a reference from NewStoreSet stays valid while later sets are
 * added.
 */
#include "vmf/TToolContext.h"

#include "vmf/TConsole.h"
#include "vmf/TStoreSet.h"

TToolContext::TToolContext(TConsole& console)
    : console_(console), progress_(console.Err(), console.ErrIsTerminal()) {}

TToolContext::~TToolContext() = default;

TStoreSet& TToolContext::NewStoreSet() {
    stores_.push_back(std::make_unique<TStoreSet>());
    return *stores_.back();
}
