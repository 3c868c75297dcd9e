/*
 * Turns an item into the text of an alias and reads such text back into its parts. Writing climbs
 * from the item to the top of its branch, takes the file name from that top and the path from a
 * `TStorePath`, and leaves out a file or date line that would be empty. Reading accepts the
 * labelled lines in any order but requires a path. Both directions share the marker and label
 * constants, so changing one leaves aliases already stored unreadable.
 */
#include "VM/TAliasLink.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "VM/EVMAliasError.h"
#include "VM/TStorePath.h"
#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "platform/Exception.h"

namespace {

constexpr std::string_view Marker = "alias";

// The labels of the reference's lines: "Файл: ", "Путь: ", "Дата: ".
constexpr std::string_view FileLabel = "\xD4\xE0\xE9\xEB: ";
// The trailing space is part of the label: a line with no space after the colon is not recognised.
constexpr std::string_view PathLabel = "\xCF\xF3\xF2\xFC: ";
constexpr std::string_view StampLabel = "\xC4\xE0\xF2\xE0: ";

std::string FileNameOf(const TVMFolder* top) {
    const auto* file = dynamic_cast<const TVestamoorFile*>(top);
    if (file == nullptr || file->FileName().empty()) {
        return {};
    }
    const std::string& name = file->FileName();
    // Without a slash `rfind` gives `npos`, and adding 1 wraps to 0, which keeps the whole name.
    return name.substr(name.rfind('/') + 1);
}

}  // namespace

bool TAliasLink::IsAlias(std::string_view title) {
    // Only the prefix counts, so a title such as "aliases" passes too.
    return title.starts_with(Marker);
}

bool TAliasLink::IsAlias(const TVMNote& item) {
    return IsAlias(item.Title());
}

TVMFolder* TAliasLink::TopOf(const TVMNote& item) {
    const TVMNote* at = &item;
    while (at->Parent() != nullptr && dynamic_cast<const TVestamoor*>(at->Parent()) == nullptr) {
        at = at->Parent();
    }
    if (dynamic_cast<const TVestamoor*>(at) != nullptr) {
        return nullptr;
    }
    // Gives null when the climb ended at a parentless item that is no folder.
    return dynamic_cast<TVMFolder*>(const_cast<TVMNote*>(at));
}

std::string TAliasLink::TextFor(const TVMNote& item) {
    TVMFolder* top = TopOf(item);
    TStorePath paths(top == nullptr ? std::vector<TVMFolder*>{} : std::vector<TVMFolder*>{top});
    return TextFor(item, paths);
}

std::string TAliasLink::TextFor(const TVMNote& item, TStorePath& paths) {
    if (dynamic_cast<const TVestamoor*>(&item) != nullptr) {
        throw EVMAliasError("The store root has no alias");
    }
    const TVMFolder* top = TopOf(item);
    std::string text = std::string(Marker) + (item.Title().empty() ? "" : " ");
    text += item.Title();
    const std::string file = top == nullptr ? std::string() : FileNameOf(top);
    if (!file.empty()) {
        text += "\r\n" + std::string(FileLabel) + file;
    }
    const std::string path =
        top == nullptr ? TStorePath::EscapedTitle(item.Title()) : paths.Of(item);
    text += "\r\n" + std::string(PathLabel) + path;
    const std::string stamp = StampText(item.Stamp());
    if (!stamp.empty()) {
        text += "\r\n" + std::string(StampLabel) + stamp;
    }
    return text;
}

std::optional<TAliasLink::TReference> TAliasLink::ReferenceIn(std::string_view text) {
    const std::string_view title = text.substr(0, text.find('\r'));
    if (!IsAlias(title)) {
        return std::nullopt;
    }
    TReference reference;
    // "alias X" and "aliasX" both give "X"; the size test keeps a bare "alias" from being indexed
    // past its end.
    reference.Title = std::string(
        title.substr(title.size() > Marker.size() && title[Marker.size()] == ' ' ? Marker.size() + 1
                                                                                 : Marker.size()));
    // The first line of each label counts; the lines after the title are read one by one.
    bool hasFile = false;
    bool hasPath = false;
    bool hasStamp = false;
    std::size_t at = title.size();
    while ((at = text.find('\n', at)) != std::string_view::npos) {
        ++at;
        // The last line may have no '\r'; `min` then turns `npos` into the end of the text.
        const std::size_t end = std::min(text.find('\r', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        for (auto [label, into, seen] : {std::tuple{FileLabel, &reference.File, &hasFile},
                                         std::tuple{PathLabel, &reference.Path, &hasPath},
                                         std::tuple{StampLabel, &reference.Stamp, &hasStamp}}) {
            // Separate flags, not empty fields, mark a label as seen, so an empty first "Дата: "
            // still shuts out a later one.
            if (!*seen && line.starts_with(label)) {
                *into = std::string(line.substr(label.size()));
                *seen = true;
            }
        }
        at = end;
    }
    if (!hasPath) {
        return std::nullopt;
    }
    return reference;
}

std::string TAliasLink::StampText(TDateTime stamp) {
    try {
        const TDateFields fields = DecodeDateTime(stamp);
        char text[32];
        // `TAliasResolver` compares this text for equality, so padding and order matter: 1 April
        // 2021, 18:05 gives "01.04.2021 18:05:00".
        std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", fields.day, fields.month,
                      fields.year, fields.hour, fields.minute, fields.second);
        return text;
    } catch (const Exception&) {
        // A stamp outside the calendar is written as no date, and then looked for by title.
        return {};
    }
}
