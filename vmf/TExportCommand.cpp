#include "vmf/TExportCommand.h"

#include <filesystem>

#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/OutputFile.h"
#include "vmf/TFormat.h"
#include "vmf/TFormats.h"
#include "vmf/TStoreSet.h"

namespace {

// The help of the command, with a paragraph for each format the tool writes.
const char* HelpText() {
    static const std::string text =
        "Writes the whole store in another form:\n" + TFormats::Paragraphs(true) +
        "OUT may be \"-\" for standard output where the format writes one document.";
    return text.c_str();
}

// Whether `inner` is `outer` or lies below it, by their real paths.
bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    auto at = inner.begin();
    for (const auto& part : outer) {
        if (at == inner.end() || *at != part) {
            return false;
        }
        ++at;
    }
    return true;
}

// An export never replaces what it reads: not a store file of the input, by any path, and not a
// folder that holds one, which replacing the folder would remove.
void RefuseToWriteOverInput(const std::string& store, const std::string& out) {
    if (out == "-") {
        return;
    }
    std::error_code error;
    const std::filesystem::path target = std::filesystem::weakly_canonical(out, error);
    if (error) {
        return;
    }
    std::vector<std::string> inputs = TStoreSet::FilesOf(store);
    inputs.push_back(store);
    for (const std::string& input : inputs) {
        const std::filesystem::path real = std::filesystem::weakly_canonical(input, error);
        if (!error && (SameFile(input, out) || IsWithin(real, target))) {
            throw EToolError(ExitUsage, out,
                             real == target
                                 ? "is the input itself; export never writes over it"
                                 : "holds the input " + input + "; export never writes over it");
        }
    }
}

}  // namespace

TExportCommand::TExportCommand()
    : TStoreCommand(
          {"export", "STORE --to FORMAT OUT", "write the store as Markdown, HTML or JSON",
           HelpText()},
          {{{"t", "to"}, "FORMAT", TFormats::Names(true), true},
           {{"f", "force"}, "", "replace OUT if it exists"},
           {{"any-picture"}, "", "take pictures from outside the store file's folder too"}}) {}

int TExportCommand::Run(const QStringList& arguments, TToolContext& context) {
    const auto parsed = Parse(arguments, context, 2, 2);
    if (!parsed) {
        return ExitSuccess;
    }
    const TFormat& format = ChosenFormat(*parsed, "to", true);
    const TFormat::TExportRequest request{parsed->Positional().at(1).toStdString(),
                                          parsed->IsSet("force"), parsed->IsSet("any-picture")};
    // What is wrong with the output is told before a large store is read.
    RefuseToWriteOverInput(parsed->Positional().at(0).toStdString(), request.Out);
    format.CheckTarget(request);
    const TStoreSet& store = LoadStore(parsed->Positional().at(0), context);
    format.Export(store.Files(), request, context);
    return ExitSuccess;
}
