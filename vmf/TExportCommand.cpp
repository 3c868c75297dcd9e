#include "vmf/TExportCommand.h"

#include "vmf/ExitStatus.h"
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
    format.CheckTarget(request);
    const TStoreSet& store = LoadStore(parsed->Positional().at(0), context);
    format.Export(store.Files(), request, context);
    return ExitSuccess;
}
