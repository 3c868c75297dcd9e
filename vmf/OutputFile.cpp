#include "vmf/OutputFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Exception.h"
#include "platform/TAtomicFileStream.h"
#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/TConsole.h"
#include "vmf/TOutBuffer.h"
#include "vmf/TToolContext.h"

void RefuseToReplace(const std::string& path, bool force) {
    std::error_code error;
    if (!force && std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        throw EToolError(ExitUsage, path, "already exists; --force replaces it");
    }
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return a == b || std::filesystem::equivalent(a, b, error);
}

void WriteDocument(const std::string& out, TToolContext& context,
                   const std::function<void(TOutBuffer&)>& write) {
    if (out == "-") {
        TOutBuffer buffer(context.Console().Out());
        write(buffer);
        buffer.Flush();
        return;
    }
    try {
        TAtomicFileStream stream(out);
        TOutBuffer buffer(stream);
        write(buffer);
        buffer.Flush();
        stream.Commit();
    } catch (const EToolError&) {
        throw;
    } catch (const Exception& e) {
        throw EToolError(ExitUsage, out, e.Message());
    }
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::error_code error;
    if (!in || std::filesystem::is_directory(path, error)) {
        throw EToolError(ExitUsage, path, "cannot read the file");
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
