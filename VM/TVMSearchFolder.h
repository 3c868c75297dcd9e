#pragma once

#include "VM/TVMFolder.h"

/// A special folder of the store root. It is made with the title "Результат поиска"; the
/// printer and clipboard folders are search folders whose text the root sets afterwards.
class TVMSearchFolder : public TVMFolder {
public:
    explicit TVMSearchFolder(TVMFolder* root);
};
