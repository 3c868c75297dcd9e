/*
 * Checks output paths before a command writes to them.
 */
#include "vmf/OutputFile.h"

#include <filesystem>

#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"

void RefuseToReplace(const std::string& path, bool force) {
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone counts as existing too.
    if (!force && std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        throw EToolError(ExitUsage, path, "already exists; --force replaces it");
    }
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return a == b || std::filesystem::equivalent(a, b, error);
}
