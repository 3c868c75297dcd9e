/*
 * Puts the store's path rule into the tool's terms. Paths and titles come back from TStorePath in
 * Windows-1251 and leave here as UTF-8; Resolve goes the other way with the typed path and turns
 * each kind of failure into an error with its exit status.
 */
#include "vmf/TItemPath.h"

#include "VM/TStorePath.h"
#include "VM/TVMFolder.h"
#include "platform/TWindows1251Encoder.h"
#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/Utf8Text.h"

// JsonTitle and IsLong use the limit of this class, while EscapedTitle relies on TStorePath;
// different limits would cut the same title in two ways.
static_assert(TItemPath::LongestTitle == TStorePath::LongestTitle);

TItemPath::TItemPath(std::vector<TVMFolder*> tops)
    : paths_(std::make_unique<TStorePath>(std::move(tops))) {}

TItemPath::~TItemPath() = default;

std::string TItemPath::Of(const TVMNote& item) {
    return Utf8(paths_->Of(item));
}

std::string TItemPath::ComponentOf(const TVMNote& item) {
    return Utf8(paths_->ComponentOf(item));
}

int TItemPath::PositionOf(const TVMNote& item) {
    return paths_->PositionOf(item);
}

bool TItemPath::TitleRepeats(const TVMNote& item) {
    return paths_->TitleRepeats(item);
}

TVMNote* TItemPath::Resolve(std::string_view path) const {
    using TFailure = TStorePath::TFailure;
    // A character that no title can hold is left out of the path, which then names nothing.
    TWindows1251Encoder encoder(false);
    const TStorePath::TResolved resolved = paths_->Resolve(encoder.Encode(path));
    const std::string walked = Utf8(resolved.Walked);
    const std::string typed = Utf8(resolved.At.Typed);
    const std::string where = walked.empty() ? "the store" : walked;
    // Messages open with the path exactly as given, while `typed` is the failing component after
    // its trip through Windows-1251.
    const std::string head = std::string(path) + ": ";
    switch (resolved.Failure) {
        case TFailure::None:
            return resolved.Item;
        case TFailure::NoteHoldsNothing:
            throw EToolError(ExitDamaged, "", head + walked + " is a note and holds nothing");
        case TFailure::NoSuchPosition:
            throw EToolError(ExitDamaged, "",
                             head + where + " holds " + std::to_string(resolved.Children) +
                                 " items, none at " + typed);
        case TFailure::NoSuchTitle:
            throw EToolError(ExitDamaged, "",
                             head + "nothing titled \"" + typed + "\" in " + where);
        case TFailure::SharedTitle:
            // A shared title leaves the switch because its message needs the list of positions
            // built below; the other cases return or throw.
            break;
    }
    std::string positions;
    // Matches at 2 and 5 read "#2, #5", the form in which a path can name them.
    for (const int position : resolved.Matches) {
        positions += (positions.empty() ? "#" : ", #") + std::to_string(position);
    }
    throw EToolError(ExitUsage, "",
                     head + std::to_string(resolved.Matches.size()) + " items in " + where +
                         " are titled \"" + typed + "\"; name one by its position: " + positions);
}

// Windows-1251 has one byte for each character, so the cut cannot split one. A title of 256 bytes
// stays whole without a mark; one of 257 loses its last byte and gains "…".
std::string TItemPath::JsonTitle(std::string_view title) {
    return JsonString(title.substr(0, LongestTitle)) + (IsLong(title) ? "…" : "");
}

std::string TItemPath::EscapedTitle(std::string_view title) {
    return Utf8(TStorePath::EscapedTitle(title));
}
