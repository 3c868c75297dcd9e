/*
 * Loads a store into a set owned by the context and lists its files' top folders, which those
 * files own, so the pointers must not outlive the set.
 */
#include "vmf/TStoreCommand.h"

#include "VM/TVestamoorFile.h"
#include "vmf/TStoreSet.h"
#include "vmf/TToolContext.h"

TStoreSet& TStoreCommand::LoadStore(const QString& store, TToolContext& context) {
    TStoreSet& set = context.NewStoreSet();
    set.Load(store.toStdString(), context.Progress());
    return set;
}

std::vector<TVMFolder*> TStoreCommand::TopsOf(const TStoreSet& store) {
    std::vector<TVMFolder*> tops;
    for (const TStoreFile& file : store.Files()) {
        tops.push_back(&file.Folder());
    }
    return tops;
}
