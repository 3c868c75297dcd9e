#pragma once

#include <string>

/// The main of the fresh process (this program run as `--first-expand FIXTURES`) in which the
/// first expand of a folder of 100,000 notes is timed, as a user meets it after the start;
/// prints its milliseconds.
int FirstExpandChildMain(int argc, char** argv, const std::string& fixtures);
