/*
 * Keeps one static object for each format and derives the lookup by name and the help texts from
 * that single table. `Find`, `Names` and `Paragraphs` each walk `All`, so its order decides
 * theirs, and the pointers they see stay valid because the formats are static too.
 */
#include "vmf/TFormats.h"

#include "vmf/TFormat.h"

#include "vmf/THtmlFormat.h"
#include "vmf/TJsonFormat.h"
#include "vmf/TMarkdownFormat.h"

const std::vector<const TFormat*>& TFormats::All() {
    static const TMarkdownFormat markdown;
    static const THtmlFormat html;
    static const TJsonFormat json;
    static const std::vector<const TFormat*> all{&markdown, &html, &json};
    return all;
}

const TFormat* TFormats::Find(const std::string& name) {
    for (const TFormat* format : All()) {
        if (name == format->Name()) {
            return format;
        }
    }
    return nullptr;
}

std::string TFormats::Paragraphs(bool exporting) {
    constexpr std::size_t Indent = 12;
    std::string made;
    for (const TFormat* format : All()) {
        if (!(exporting ? format->Exports() : format->Imports())) {
            continue;
        }
        std::string name = std::string("  ") + format->Name();
        // Pads to the column where summaries start: "  markdown" is 10 characters and gets two
        // spaces more. The loop below indents a summary's further lines by the same width.
        name.resize(Indent, ' ');
        std::string summary = exporting ? format->Summary() : format->ImportSummary();
        for (std::size_t at = summary.find('\n'); at != std::string::npos;
             at = summary.find('\n', at + 1)) {
            summary.insert(at + 1, Indent, ' ');
        }
        made += name + summary + "\n";
    }
    return made;
}

std::string TFormats::Names(bool exporting) {
    std::vector<std::string> names;
    for (const TFormat* format : All()) {
        if (exporting ? format->Exports() : format->Imports()) {
            names.emplace_back(format->Name());
        }
    }
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Three names give "a, b or c", two give "a or b", and one stands alone.
        list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    }
    return list;
}
