#pragma once

#include <string>
#include <vector>

/// What one run of the tool gave.
struct TVmfRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

/// Runs the tool in this process with `arguments` (without the program's name), standard
/// output and standard error caught in memory, standard error taken for no terminal.
TVmfRun RunVmf(const std::vector<std::string>& arguments);

/// Runs the built executable `vmf` in a process of its own, with the same arguments; with a
/// `fileSizeLimit` above 0, under that limit of the size of the files it writes (`ulimit -f`).
TVmfRun RunVmfProcess(const std::vector<std::string>& arguments, long long fileSizeLimit = 0);

/// The Windows-1251 bytes of `utf8`, made with Qt's own codec.
std::string Ansi(const std::string& utf8);

/// The UTF-8 of Windows-1251 bytes, made with Qt's own codec.
std::string Utf8Of(const std::string& ansi);
