#pragma once

#include <string>

// The rules for files the tool writes.

/// Fails with `EToolError` (exit status 2) when `path` exists and `force` is not given: the tool
/// never replaces a file unless asked to.
void RefuseToReplace(const std::string& path, bool force);

/// Whether `a` and `b` name the same file (through links as well).
bool SameFile(const std::string& a, const std::string& b);
