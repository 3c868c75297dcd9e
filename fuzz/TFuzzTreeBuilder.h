#pragma once

#include "platform/DateTime.h"

class TFuzzInput;
class TVMFolder;

/// Builds a tree from a fuzz input, read as a sequence of operations: make notes and folders,
/// set texts of any bytes, set stamps anywhere in the years 1 to 9999, nest folders up to the
/// deepest nesting a read accepts, sort. Every tree it builds is one the store can write and
/// read back.
class TFuzzTreeBuilder {
public:
    explicit TFuzzTreeBuilder(TVMFolder& top) : top_(top), current_(&top) {}

    /// Follows the next operation of `in`.
    void Step(TFuzzInput& in);

private:
    void Enter(TVMFolder* folder);

    TVMFolder& top_;
    TVMFolder* current_;
    // The file's own record is level 1, as a read counts it.
    int depth_ = 1;
};
