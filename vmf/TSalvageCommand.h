#pragma once

#include <memory>
#include <string>

#include "vmf/TCommand.h"

class TStoreFileRead;

/// `vmf salvage DAMAGED.VMF OUT.VMF`: writes a valid store file with every item of a damaged
/// one that reads whole before the damage.
class TSalvageCommand : public TCommand {
public:
    TSalvageCommand();
    ~TSalvageCommand() override;

    int Run(const QStringList& arguments, TToolContext& context) override;

private:
    std::string ReadWhatReads(const std::string& damaged, TToolContext& context);

    // What was read stays until the tool ends, like the stores of the other commands.
    std::unique_ptr<TStoreFileRead> read_;
};
