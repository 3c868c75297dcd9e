/*
 * Searches the folder trees of a store for notes that hold all the given words. The words are
 * encoded to Windows-1251 and put into a matcher before the store is loaded, so a bad word is
 * reported without that work. One finder then goes through the top folders in turn, sharing the
 * output buffer and the hit count, which decides the exit status. The JSON frame is written here,
 * around what the finder adds.
 */
#include "vmf/TFindCommand.h"

#include <memory>

#include "VM/EVMSearchError.h"
#include "VM/TVMFolder.h"
#include "VM/TWordMatcher.h"
#include "platform/TWindows1251Encoder.h"
#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/TConsole.h"
#include "vmf/TItemPath.h"
#include "vmf/TOutBuffer.h"
#include "vmf/TToolContext.h"
#include "vmf/TWordFinder.h"
#include "vmf/Utf8Text.h"

namespace {

const TCommand::TDescription Description = {
    "find", "STORE WORDS...", "print the notes and folders that hold all the words",
    "Prints the path of every note and folder whose text holds all the WORDS, each\n"
    "followed by the line of the text where the first word stands. Letters match\n"
    "without regard to case, by the same comparison the window sorts by (Cyrillic\n"
    "and Latin; \"Ё\" and \"ё\" alike), and \"е\" finds \"ё\" as \"ё\" finds \"е\". A\n"
    "word may be part of a longer word; an empty word is refused. With --json the\n"
    "hits are one JSON document (docs/vmf-json.md).\n"
    "Exits with status 1 when nothing matches."};

}  // namespace

TFindCommand::TFindCommand()
    : TStoreCommand(Description,
                    {{{"t", "title"}, "", "look at titles only (the first line of each text)"},
                     {{"j", "json"}, "", "write the hits as JSON"}}) {}

int TFindCommand::Run(const QStringList& arguments, TToolContext& context) {
    // Two arguments at least, the store and one word; -1 sets no upper limit.
    const auto parsed = Parse(arguments, context, 2, -1);
    if (!parsed) {
        return ExitSuccess;
    }
    const QStringList positional = parsed->Positional();
    std::vector<std::string> words;
    TWindows1251Encoder encoder(false);
    for (qsizetype i = 1; i < positional.size(); ++i) {
        words.push_back(encoder.Encode(positional.at(i).toStdString()));
        // Asked after each word, so that the error can name the word that holds the refused
        // character.
        const std::vector<std::string> refused = encoder.TakeRefused();
        if (!refused.empty()) {
            // The status is the one for a search without hits, since no text could match such a
            // word.
            throw EToolError(ExitDamaged, "",
                             "no note can hold the word \"" + positional.at(i).toStdString() +
                                 "\": " + refused.front());
        }
    }
    // Declared outside the `try` because the finder uses it later; `UsageError` does not return,
    // so it is set from here on.
    std::unique_ptr<TWordMatcher> matcher;
    try {
        matcher = std::make_unique<TWordMatcher>(words);
    } catch (const EVMSearchError&) {
        UsageError("an empty word would match every note; give words with letters");
    }
    const bool json = parsed->IsSet("json");
    const TStoreSet& store = LoadStore(positional.at(0), context);
    TItemPath paths(TopsOf(store));
    TOutBuffer out(context.Console().Out());
    if (json) {
        // The words are repeated from the UTF-8 arguments, not from the encoded bytes: a and b
        // give `"words": ["a", "b"]`.
        std::string head = "{\n  \"format\": \"vmf-find\",\n  \"version\": 1,\n  \"words\": [";
        for (qsizetype i = 1; i < positional.size(); ++i) {
            head += std::string(i == 1 ? "" : ", ") + "\"" +
                    JsonStringOfUtf8(positional.at(i).toStdString()) + "\"";
        }
        out.Append(head + "],\n  \"hits\": [");
    }
    TWordFinder finder(*matcher, parsed->IsSet("title"), json, paths, out);
    for (TVMFolder* top : TopsOf(store)) {
        finder.Search(*top);
    }
    if (json) {
        // Without hits the bracket closes on the same line, which gives `"hits": []`.
        out.Append(finder.Hits() > 0 ? "\n  ]\n}\n" : "]\n}\n");
    }
    out.Flush();
    return finder.Hits() > 0 ? ExitSuccess : ExitDamaged;
}
