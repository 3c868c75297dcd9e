#pragma once

#include "vmf/TStoreCommand.h"

/// `vmf find STORE WORDS...`: every note and folder whose text holds all the words, found
/// without regard to case by the comparison the window sorts by.
class TFindCommand : public TStoreCommand {
public:
    TFindCommand();

    int Run(const QStringList& arguments, TToolContext& context) override;
};
