#pragma once

#include <string>
#include <vector>

#include "vmf/TCommand.h"
#include "vmf/TStoreFileRead.h"

/// `vmf check STORE...`: reads each store file whole and reports it whole, with its counts, or
/// damaged, with the window's error, where reading stopped and the last item read whole.
class TCheckCommand : public TCommand {
public:
    TCheckCommand();

    int Run(const QStringList& arguments, TToolContext& context) override;

private:
    /// Checks one file; returns its exit status.
    int CheckFile(const std::string& path, TToolContext& context);
    static std::string WholeReport(const TStoreFileRead& read);
    static std::string DamageReport(TStoreFileRead& read);

    // What was read stays until the tool ends, like the stores of the other commands.
    std::vector<TStoreFileRead> reads_;
};
