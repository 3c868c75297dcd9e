/*
 * Gives commands an out-of-line destructor and a default refusal to merge.
 */
#include "VMEdit/TEditCommand.h"

TEditCommand::~TEditCommand() = default;

bool TEditCommand::Absorb(const TEditCommand& /*next*/) {
    return false;
}
