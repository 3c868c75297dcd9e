#pragma once

#include "vmf/TStoreCommand.h"

/// `vmf cat STORE PATH`: one note's (or folder's) date and whole text.
class TCatCommand : public TStoreCommand {
public:
    TCatCommand();

    int Run(const QStringList& arguments, TToolContext& context) override;
};
