// The command-line tool `vmf`.

#include <unistd.h>

#include <QString>
#include <QStringList>

#include <csignal>
#include <cstdlib>

#include "vmf/TConsole.h"
#include "vmf/TDescriptorStream.h"
#include "vmf/TVmfTool.h"

int main(int argc, char** argv) {
    // A write past the file size limit fails with its reason instead of killing the tool
    // without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(QString::fromLocal8Bit(argv[i]));
    }
    TDescriptorStream out(STDOUT_FILENO, true);
    TDescriptorStream err(STDERR_FILENO, false);
    TConsole console(out, err, err.IsTerminal(), [&out] { out.Flush(); });
    // The tool is never taken apart: what a command read (a million notes, perhaps) is given
    // back by the system at once when the process ends, rather than item by item.
    auto* tool = new TVmfTool(console);
    const int status = tool->Run(arguments);
    std::_Exit(status);
}
