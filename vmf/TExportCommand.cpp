/*
 * Writes a whole store as Markdown, HTML or JSON. Run checks the options and the output path,
 * loads the store and then takes one of two ways: Markdown goes into a folder through its own
 * exporter, while HTML and JSON become one document, sent to standard output or to a file. The
 * file is committed only after the document is complete. Failures end the command as EToolError.
 */
#include "vmf/TExportCommand.h"

#include <QCommandLineParser>

#include <filesystem>

#include "platform/Exception.h"
#include "platform/TAtomicFileStream.h"
#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/OutputFile.h"
#include "vmf/TConsole.h"
#include "vmf/THtmlExport.h"
#include "vmf/TJsonExport.h"
#include "vmf/TMarkdownExport.h"
#include "vmf/TOutBuffer.h"
#include "vmf/TStoreSet.h"
#include "vmf/TToolContext.h"

namespace {

void WriteDocument(const std::vector<TStoreFile>& files, const std::string& format, TStream& stream,
                   TToolContext& context) {
    TOutBuffer out(stream);
    // Markdown never gets here, so whatever is not JSON is HTML.
    if (format == "json") {
        TJsonExport(out, context.Progress()).Write(files);
    } else {
        THtmlExport(out, context.Progress()).Write(files);
    }
    // Hands on what the buffer still holds; for a file this must happen before the commit, or the
    // end of the document would be missing.
    out.Flush();
}

}  // namespace

namespace {

const TCommand::TDescription Description = {
    "export", "export STORE --to FORMAT OUT", "write the store as Markdown, HTML or JSON",
    "Usage: vmf export [--force] STORE --to markdown|html|json OUT\n"
    "Writes the whole store in another form:\n"
    "  markdown  OUT is a folder: a folder per folder, a .md file per note named\n"
    "            after its title, each with its date and position in front matter,\n"
    "            and a folder's own text in _index.md inside it. Pictures of picture\n"
    "            notes are copied beside them. Several store files go to a folder\n"
    "            each. OUT must not exist or be empty.\n"
    "  html      OUT is one page that opens in any browser: the tree in sections\n"
    "            that open and close, with dates, texts and linked pictures.\n"
    "  json      OUT is one document (docs/vmf-json.md) with every item's kind,\n"
    "            title, date and whole text; 'vmf import' turns it back into the\n"
    "            same store file, byte for byte.\n"
    "For html and json, OUT may be \"-\" for standard output.\n"
    "\n"
    "Options:\n"
    "  -t, --to FORMAT  markdown, html or json\n"
    "  -f, --force      replace OUT if it exists (for markdown: write into it)\n"
    "  -h, --help       show this help\n"};

}  // namespace

TExportCommand::TExportCommand() : TStoreCommand(Description) {}

int TExportCommand::Run(const QStringList& arguments, TToolContext& context) {
    QCommandLineParser parser;
    const QCommandLineOption to({"t", "to"}, "", "FORMAT");
    const QCommandLineOption force({"f", "force"}, "");
    parser.addOptions({to, force});
    if (!Parse(parser, arguments, context, 2, 2)) {
        return ExitSuccess;
    }
    const std::string format = parser.value(to).toStdString();
    // A missing --to gives an empty format, which fails here as well and gets its own message.
    // UsageError does not return, so from here on the format is one of the three.
    if (format != "markdown" && format != "html" && format != "json") {
        UsageError(format.empty() ? "--to FORMAT is missing" : "unknown format '" + format + "'");
    }
    const std::string out = parser.positionalArguments().at(1).toStdString();
    // What is wrong with the output is told before a large store is read.
    if (format == "markdown") {
        CheckMarkdownFolder(out, parser.isSet(force));
    } else if (out != "-") {
        // The name "-" skips this check, as it stands for standard output and not for a file.
        RefuseToReplace(out, parser.isSet(force));
    }
    const TStoreSet& store = LoadStore(parser.positionalArguments().at(0), context);
    if (format == "markdown") {
        ExportMarkdown(store.Files(), out, context);
    } else {
        ExportDocument(store.Files(), format, out, context);
    }
    return ExitSuccess;
}

// Lets through a name that does not exist, an empty folder, or with `force` a folder that has
// something in it.
void TExportCommand::CheckMarkdownFolder(const std::string& out, bool force) {
    std::error_code error;
    if (!std::filesystem::is_directory(out, error)) {
        // Passes false whatever `force` says: for Markdown the option permits writing into a
        // folder, not putting one in place of a file.
        RefuseToReplace(out, false);
    } else if (!force && !std::filesystem::is_empty(out, error)) {
        throw EToolError(ExitUsage, out, "is a folder that is not empty; --force writes into it");
    }
}

void TExportCommand::ExportMarkdown(const std::vector<TStoreFile>& files, const std::string& out,
                                    TToolContext& context) {
    std::error_code error;
    // The folder may be there already, either empty or allowed by --force; then it is used as it
    // is.
    if (!std::filesystem::is_directory(out, error)) {
        // Makes only the last part of the path, so the folder above it must exist: for "a/b", "a"
        // has to be there.
        std::filesystem::create_directory(out, error);
        if (error) {
            throw EToolError(ExitUsage, out, "cannot make the folder: " + error.message());
        }
    }
    TMarkdownExport(context.Console(), context.Progress()).Write(files, out);
}

void TExportCommand::ExportDocument(const std::vector<TStoreFile>& files, const std::string& format,
                                    const std::string& out, TToolContext& context) {
    if (out == "-") {
        // Standard output is written directly, with no commit step, so a failure midway leaves the
        // part already sent.
        WriteDocument(files, format, context.Console().Out(), context);
        return;
    }
    try {
        TAtomicFileStream stream(out);
        WriteDocument(files, format, stream, context);
        // An exception while writing skips this line, so an incomplete document is never
        // committed.
        stream.Commit();
    } catch (const EToolError&) {
        // EToolError is itself an Exception, so it must be caught first; the handler below would
        // replace its status and file.
        throw;
    } catch (const Exception& e) {
        // Other failures know nothing of the tool, so the output path and the exit status are
        // added here.
        throw EToolError(ExitUsage, out, e.Message());
    }
}
