#pragma once

#include <string>

/// The main of a fresh process (this program run as `--time WHAT FIXTURES`) that times one
/// load as a program that has just started would: "open" the big store, the "sqlite" or the
/// "datastream" peer's copy of it, or "parse-datafolder", the parse floor reading the 100 files
/// of the data folder; prints its milliseconds.
int TimedChildMain(const std::string& what, const std::string& fixtures);
