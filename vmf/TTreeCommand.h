#pragma once

#include "vmf/TStoreCommand.h"

/// `vmf tree STORE`: the folders and notes as an indented tree, each folder with the count of
/// items below it that the window shows beside it.
class TTreeCommand : public TStoreCommand {
public:
    TTreeCommand();

    int Run(const QStringList& arguments, TToolContext& context) override;
};
