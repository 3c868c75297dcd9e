#include "vmf/TImportCommand.h"

#include <filesystem>

#include "VM/TVestamoorFile.h"
#include "platform/Exception.h"
#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/ItemCounts.h"
#include "vmf/OutputFile.h"
#include "vmf/TConsole.h"
#include "vmf/TFormat.h"
#include "vmf/TFormats.h"
#include "vmf/TImportText.h"
#include "vmf/TToolContext.h"

namespace {

// A name the input gives for a store file may only name a file inside the output folder.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

const char* HelpText() {
    static const std::string text =
        "Makes a new store file from IN:\n" + TFormats::Paragraphs(false) +
        "When STORE.VMF is an existing folder, each store file of IN is written into it\n"
        "under the name IN gives it. A header count that the exported file held wrong is\n"
        "written true, and import says so. Characters that Windows-1251 cannot hold are\n"
        "refused, naming the item and the character.";
    return text.c_str();
}

}  // namespace

TImportCommand::TImportCommand()
    : TCommand({"import", "--from FORMAT IN STORE.VMF", "make a store file from JSON or Markdown",
                HelpText()},
               {{{"F", "from"}, "FORMAT", TFormats::Names(false), true},
                {{"r", "replace"}, "", "store characters that Windows-1251 cannot hold as \"?\""},
                {{"f", "force"}, "", "replace STORE.VMF if it exists"}}) {}

int TImportCommand::Run(const QStringList& arguments, TToolContext& context) {
    const auto parsed = Parse(arguments, context, 2, 2);
    if (!parsed) {
        return ExitSuccess;
    }
    const TFormat& format = ChosenFormat(*parsed, "from", false);
    const std::string in = parsed->Positional().at(0).toStdString();
    const std::string out = parsed->Positional().at(1).toStdString();
    const bool force = parsed->IsSet("force");
    std::error_code error;
    const bool intoFolder = std::filesystem::is_directory(out, error);
    // A single file that must not be replaced is told before a large input is read.
    if (!intoFolder) {
        RefuseToReplace(out, force);
    }
    TImportText texts(in, parsed->IsSet("replace"), context.Console());
    files_ = format.Import({in, intoFolder}, texts, context);
    texts.Finish();
    const std::vector<std::string> targets = Targets(files_, out);
    for (const std::string& target : targets) {
        RefuseToReplace(target, force);
    }
    for (std::size_t i = 0; i < files_.size(); ++i) {
        Write(files_[i], targets[i], context);
    }
    return ExitSuccess;
}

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
    if (file.HeaderCount() && *file.HeaderCount() != held) {
        context.Console().Message(
            target, "the exported file's header counted " + std::to_string(*file.HeaderCount()) +
                        " items; the new file counts the " + std::to_string(held) + " it holds");
    }
    try {
        folder.SaveToFile(target);
    } catch (const Exception& e) {
        throw EToolError(ExitUsage, target, e.Message());
    }
    context.Console().Print(target + ": " + Counted(counts.Notes, "note") + ", " +
                            Counted(counts.Folders, "folder") + "\n");
}
