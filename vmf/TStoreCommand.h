#pragma once

#include <vector>

#include "vmf/TCommand.h"

class TStoreSet;
class TToolContext;
class TVMFolder;

/// A command that reads one STORE argument whole before it works on it.
class TStoreCommand : public TCommand {
protected:
    using TCommand::TCommand;

    /// Reads `store` into a set that lives as long as `context`.
    static TStoreSet& LoadStore(const QString& store, TToolContext& context);

    /// The store files' own folders, in order.
    static std::vector<TVMFolder*> TopsOf(const TStoreSet& store);
};
