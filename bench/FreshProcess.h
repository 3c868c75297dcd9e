#pragma once

#include <string>
#include <vector>

/// Runs this program again with `arguments` (a mode of its main, such as `--memory SIDE
/// FIXTURES`) and returns the one number that it prints, so that a figure is measured in a
/// process that nothing before it has touched; `PrimeFreeMemory` runs first. Throws
/// std::runtime_error when the process fails or prints no number.
double InFreshProcess(const std::vector<std::string>& arguments);

/// Touches and frees a few hundred mebibytes, so that the next new process gets memory that
/// was in use a moment ago. A virtual machine that reports free memory to its host (Linux's
/// free page reporting) lets the host take back what stayed free for a couple of seconds, and
/// the first touch of such memory costs a fault in the host: 110 MB took 170 to 280 ms more
/// after three idle seconds than right after other work. Every side that starts a process is
/// given the same start, so that which side a round runs first decides nothing.
void PrimeFreeMemory();
