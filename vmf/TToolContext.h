#pragma once

#include <memory>
#include <vector>

#include "vmf/TProgress.h"

class TConsole;
class TStoreSet;

/// What a command works with: the console, the progress line, and a place for the stores it
/// reads. The stores stay until the context goes, so that the program can end without taking
/// a tree of a million items apart (the system frees the memory at once).
class TToolContext {
public:
    explicit TToolContext(TConsole& console);
    ~TToolContext();
    TToolContext(const TToolContext&) = delete;
    TToolContext& operator=(const TToolContext&) = delete;

    TConsole& Console() const { return console_; }
    TProgress& Progress() { return progress_; }

    /// A new, empty set of stores that lives as long as the context.
    TStoreSet& NewStoreSet();

private:
    TConsole& console_;
    TProgress progress_;
    std::vector<std::unique_ptr<TStoreSet>> stores_;
};
