#pragma once

#include "vmf/TStoreCommand.h"

/// `vmf export STORE --to FORMAT OUT`: the whole store in another form, in any format of the
/// table `TFormats` that the tool writes.
class TExportCommand : public TStoreCommand {
public:
    TExportCommand();

    int Run(const QStringList& arguments, TToolContext& context) override;
};
