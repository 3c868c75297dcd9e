/*
 * Holds the out-of-line destructor of the interface that commands work through.
 */
#include "VMEdit/TEditContext.h"

TEditContext::~TEditContext() = default;
