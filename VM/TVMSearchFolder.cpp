/*
 * Titles the new folder through AssignText, so the naming touches no flag.
 */
#include "VM/TVMSearchFolder.h"

#include "VM/VMTitles.h"

TVMSearchFolder::TVMSearchFolder(TVMFolder* root) : TVMFolder(root) {
    AssignText(SearchResultTitle);
}
