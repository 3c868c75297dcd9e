/*
 * Saves four global settings before it changes one of them; the destructor puts back all four, so
 * a test may change the others freely too.
 */
#include "tests/support/TStoreSettingsScope.h"

#include "VM/TVMTrashFolder.h"
#include "VM/TVestamoorFile.h"

TStoreSettingsScope::TStoreSettingsScope(const std::string& dataDir)
    : dataDir_(DataDir),
      loadOnOpen_(LoadOnOpen),
      trashKeep_(TrashKeep),
      onSaveError_(TVMTrashFolder::OnSaveError) {
    DataDir = dataDir;
}

TStoreSettingsScope::~TStoreSettingsScope() {
    DataDir = dataDir_;
    LoadOnOpen = loadOnOpen_;
    TrashKeep = trashKeep_;
    TVMTrashFolder::OnSaveError = onSaveError_;
}
