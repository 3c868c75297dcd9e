/*
 * Makes store files from a JSON document or a folder of Markdown. `Run` checks the arguments,
 * reads the whole input into `files_`, finishes the text conversion, works out a target path for
 * each file and checks them all, and only then writes. That order keeps errors in the input or the
 * names from leaving half the output behind. Failures are thrown as `EToolError` with the path
 * they concern.
 */
#include "vmf/TImportCommand.h"

#include <QCommandLineParser>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "VM/TVestamoorFile.h"
#include "platform/Exception.h"
#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/ItemCounts.h"
#include "vmf/OutputFile.h"
#include "vmf/TConsole.h"
#include "vmf/TImportText.h"
#include "vmf/TJsonImport.h"
#include "vmf/TMarkdownImport.h"
#include "vmf/TToolContext.h"

namespace {

// Reads in binary mode so that the bytes arrive unchanged. The folder test is separate because
// opening a folder as a stream can succeed on Linux and would fail only at the first read.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::error_code error;
    if (!in || std::filesystem::is_directory(path, error)) {
        throw EToolError(ExitUsage, path, "cannot read the file");
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A name the input gives for a store file may only name a file inside the output folder.
bool IsPlainName(const std::string& name) {
    // "a.vmf" passes; "", ".", ".." and "sub/a.vmf" do not.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Decides how many store files the input stands for. With a single file as the output, `in` is
// read as one store whatever it holds; with a folder as the output, its direct subfolders may each
// be a store.
std::vector<TImportedFile> ReadMarkdown(const std::string& in, bool intoFolder,
                                        TMarkdownImport& import) {
    std::error_code error;
    if (!std::filesystem::is_directory(in, error)) {
        throw EToolError(ExitUsage, in, "is not a folder of Markdown files");
    }
    std::vector<TImportedFile> files;
    if (!intoFolder || TMarkdownImport::IsStoreFolder(in)) {
        files.push_back(import.Read(in));
        return files;
    }
    // An export of several store files holds a folder for each.
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(in, error)) {
        if (entry.is_directory() && TMarkdownImport::IsStoreFolder(entry.path().string())) {
            folders.push_back(entry.path().string());
        }
    }
    // A directory is listed in no fixed order; sorting makes the order of reading, writing and
    // messages the same on each run.
    std::sort(folders.begin(), folders.end());
    for (const std::string& folder : folders) {
        files.push_back(import.Read(folder));
    }
    // No subfolder is a store folder, so `in` is read as one plain tree.
    if (files.empty()) {
        files.push_back(import.Read(in));
    }
    return files;
}

}  // namespace

namespace {

// The options are described here by hand, while `Run` declares them to the parser with empty
// descriptions; a new or renamed option must be changed in both places.
const TCommand::TDescription Description = {
    "import", "import --from FORMAT IN STORE.VMF", "make a store file from JSON or Markdown",
    "Usage: vmf import [--replace] [--force] --from json|markdown IN STORE.VMF\n"
    "Makes a new store file from IN:\n"
    "  json      a document that 'vmf export --to json' wrote (or one written by\n"
    "            hand in the same form, docs/vmf-json.md). An export gives back the\n"
    "            store file it was made from, byte for byte.\n"
    "  markdown  a folder: the form 'vmf export --to markdown' writes, or a plain\n"
    "            tree of folders and .md files from another note program (a file's\n"
    "            name is its note's title, its time of change the note's date).\n"
    "When STORE.VMF is an existing folder, each store file of IN is written into it\n"
    "under the name IN gives it. A header count that the exported file held wrong is\n"
    "written true, and import says so. Characters that Windows-1251 cannot hold are\n"
    "refused, naming the item and the character.\n"
    "\n"
    "Options:\n"
    "  -F, --from FORMAT  json or markdown\n"
    "  -r, --replace      store characters that Windows-1251 cannot hold as \"?\"\n"
    "  -f, --force        replace STORE.VMF if it exists\n"
    "  -h, --help         show this help\n"};

}  // namespace

TImportCommand::TImportCommand() : TCommand(Description) {}

int TImportCommand::Run(const QStringList& arguments, TToolContext& context) {
    QCommandLineParser parser;
    const QCommandLineOption from({"F", "from"}, "", "FORMAT");
    const QCommandLineOption replace({"r", "replace"}, "");
    const QCommandLineOption force({"f", "force"}, "");
    parser.addOptions({from, replace, force});
    // The two 2s are the least and the most positional arguments, which the `at(0)` and `at(1)`
    // below count on. A false result means there is nothing to import, and that is a success.
    if (!Parse(parser, arguments, context, 2, 2)) {
        return ExitSuccess;
    }
    const std::string format = parser.value(from).toStdString();
    if (format != "json" && format != "markdown") {
        // A missing option gives an empty value and its own message; "xml" would be reported as an
        // unknown format.
        UsageError(format.empty() ? "--from FORMAT is missing" : "unknown format '" + format + "'");
    }
    const std::string in = parser.positionalArguments().at(0).toStdString();
    const std::string out = parser.positionalArguments().at(1).toStdString();
    std::error_code error;
    // Whether the output is an existing folder is settled before reading, since it changes how
    // Markdown input is split. A path that does not exist counts as a single file.
    const bool intoFolder = std::filesystem::is_directory(out, error);
    // A single file that must not be replaced is told before a large input is read.
    if (!intoFolder) {
        RefuseToReplace(out, parser.isSet(force));
    }
    // One object serves the whole import, so the `--replace` choice holds for each text read, in
    // either format.
    TImportText texts(in, parser.isSet(replace), context.Console());
    if (format == "json") {
        files_ = TJsonImport(texts).Read(ReadWhole(in), in);
    } else {
        TMarkdownImport import(texts);
        files_ = ReadMarkdown(in, intoFolder, import);
    }
    // Comes after the last text is read and before any target is checked or written.
    texts.Finish();
    const std::vector<std::string> targets = Targets(files_, out);
    // All targets are checked before the first is written, so one that exists does not stop the
    // import halfway. A single file is checked a second time here, after the reading.
    for (const std::string& target : targets) {
        RefuseToReplace(target, parser.isSet(force));
    }
    for (std::size_t i = 0; i < files_.size(); ++i) {
        Write(files_[i], targets[i], context);
    }
    return ExitSuccess;
}

// Gives one path for each file in the same order, as `Run` pairs the two lists by index. If `out`
// is not a folder it is the target itself and the input must hold exactly one store; none is
// refused as well as several.
std::vector<std::string> TImportCommand::Targets(const std::vector<TImportedFile>& files,
                                                 const std::string& out) {
    std::error_code error;
    if (!std::filesystem::is_directory(out, error)) {
        if (files.size() != 1) {
            throw EToolError(ExitUsage, out,
                             "the input holds " + std::to_string(files.size()) +
                                 " store files; give a folder to write them into");
        }
        return {out};
    }
    std::vector<std::string> targets;
    for (const TImportedFile& file : files) {
        // The name matters only here: with a single output file the path comes from the command
        // line and the name in the input is not looked at.
        if (!IsPlainName(file.Name())) {
            throw EToolError(ExitUsage, out,
                             "the input gives no usable name for a store file (\"" + file.Name() +
                                 "\"); give the file's path instead of a folder");
        }
        targets.push_back(out + "/" + file.Name());
    }
    return targets;
}

void TImportCommand::Write(const TImportedFile& file, const std::string& target,
                           TToolContext& context) {
    TVestamoorFile& folder = file.Folder();
    const TItemCounts counts = CountItems(folder);
    const long long held = counts.Notes + counts.Folders;
    // The count is optional, and input without one gives no message. An export whose header said
    // 12 while it holds 7 notes and 3 folders is reported as 12 against 10, and the import goes
    // on.
    if (file.HeaderCount() && *file.HeaderCount() != held) {
        context.Console().Message(
            target, "the exported file's header counted " + std::to_string(*file.HeaderCount()) +
                        " items; the new file counts the " + std::to_string(held) + " it holds");
    }
    // The library's exception is turned into the tool's own, which adds the target path and the
    // exit status. Files saved earlier in the same run stay on disk.
    try {
        folder.SaveToFile(target);
    } catch (const Exception& e) {
        throw EToolError(ExitUsage, target, e.Message());
    }
    // Printed after the save, so a line in the output means that file was written.
    context.Console().Print(target + ": " + Counted(counts.Notes, "note") + ", " +
                            Counted(counts.Folders, "folder") + "\n");
}
