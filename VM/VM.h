#pragma once

// The store: notes, folders, the store file format, file-backed folders, the trash and the
// store root.

#include "VM/EVMAliasError.h"
#include "VM/EVMFLoadError.h"
#include "VM/EVMFNestingError.h"
#include "VM/EVMTypeError.h"
#include "VM/TAliasLink.h"
#include "VM/TAliasResolver.h"
#include "VM/TPictureItem.h"
#include "VM/TVMFolder.h"
#include "VM/TVMNote.h"
#include "VM/TVMSearchFolder.h"
#include "VM/TVMTrashFolder.h"
#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "VM/VMStream.h"
#include "VM/VMTitles.h"
