/*
 * Finds the items of a folder tree that a word matcher accepts and writes them as plain lines or
 * JSON objects. Search flattens the tree into a list, tests the items in parallel runs, then
 * writes the hits one after another. The offset found by Match travels with each hit, so that
 * ContextLine can cut the line around it without a second search. Only the writing pass changes
 * the hit counter and the output.
 */
#include "vmf/TWordFinder.h"

#include <algorithm>

#include "VM/TVMFolder.h"
#include "VM/TWordMatcher.h"
#include "platform/ParallelRuns.h"
#include "vmf/IsoStamp.h"
#include "vmf/TItemPath.h"
#include "vmf/TOutBuffer.h"
#include "vmf/Utf8Text.h"

namespace {

// The longest context line shown whole, and how much of a longer one is kept on each side of
// the word.
constexpr std::size_t WholeLine = 160;
constexpr std::size_t Before = 60;
constexpr std::size_t After = 100;

bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

TWordFinder::TWordFinder(const TWordMatcher& matcher, bool titlesOnly, bool json, TItemPath& paths,
                         TOutBuffer& out)
    : matcher_(matcher), titlesOnly_(titlesOnly), json_(json), paths_(paths), out_(out) {}

void TWordFinder::Search(const TVMFolder& top) {
    std::vector<const TVMNote*> items;
    items.reserve(static_cast<std::size_t>(top.TotalCount()) + 1);
    Collect(top, items);
    // Each run keeps its own hits; the runs follow each other, so their hits in turn are in the
    // order of the items.
    struct THit {
        const TVMNote* Item;
        std::size_t FirstAt;
    };
    const std::size_t runs = RunsFor(items.size());
    // A vector for each run lets the runs add hits without a lock.
    std::vector<std::vector<THit>> hits(runs);
    InRuns(items.size(), runs, [&](std::size_t run, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const std::size_t at = Match(*items[i]);
            if (at != std::string_view::npos) {
                hits[run].push_back({items[i], at});
            }
        }
    });
    for (const std::vector<THit>& run : hits) {
        for (const THit& hit : run) {
            Write(*hit.Item, hit.FirstAt);
        }
    }
}

// The folder comes first, then its subfolders with all they hold, then its own notes: A with
// subfolder B (note x) and note y gives A, B, x, y.
void TWordFinder::Collect(const TVMFolder& folder, std::vector<const TVMNote*>& items) {
    items.push_back(&folder);
    for (int i = 0; i < folder.FolderCount(); ++i) {
        Collect(*folder.Folders(i), items);
    }
    for (int i = 0; i < folder.NoteCount(); ++i) {
        items.push_back(folder.Notes(i));
    }
}

std::size_t TWordFinder::Match(const TVMNote& item) const {
    return matcher_.Find(titlesOnly_ ? item.Title() : item.Text());
}

void TWordFinder::Write(const TVMNote& item, std::size_t firstAt) {
    // Counted before the separator is chosen, and not reset between searches, so that several
    // searches can fill one JSON array.
    ++hits_;
    if (json_) {
        std::string object =
            std::string(hits_ == 1 ? "\n" : ",\n") + "    {\"path\": \"" +
            JsonStringOfUtf8(paths_.Of(item)) + "\", \"kind\": \"" +
            (dynamic_cast<const TVMFolder*>(&item) != nullptr ? "folder" : "note") +
            "\", \"title\": \"" + TItemPath::JsonTitle(item.Title()) + "\", \"stamp\": \"" +
            IsoStamp(item.Stamp()) + "\"";
        if (!titlesOnly_) {
            object += ", \"line\": \"" + JsonStringOfUtf8(ContextLine(item.Text(), firstAt)) + "\"";
        }
        out_.Append(object + "}");
        return;
    }
    std::string lines = paths_.Of(item) + "\n";
    if (!titlesOnly_) {
        lines += "    " + ContextLine(item.Text(), firstAt) + "\n";
    }
    out_.Append(lines);
}

// `at` must not lie beyond the end of `text`.
std::string TWordFinder::ContextLine(std::string_view text, std::size_t at) {
    std::size_t begin = at;
    while (begin > 0 && !IsBreak(text[begin - 1])) {
        --begin;
    }
    std::size_t end = at;
    while (end < text.size() && !IsBreak(text[end])) {
        ++end;
    }
    bool cutBefore = false;
    bool cutAfter = false;
    // In a line of 300 bytes with the word at 200, the cut keeps 140 to 300 and marks only the
    // front; with the word at 20 it keeps 0 to 120 and marks only the end.
    if (end - begin > WholeLine) {
        if (at - begin > Before) {
            begin = at - Before;
            cutBefore = true;
        }
        if (end - at > After) {
            end = at + After;
            cutAfter = true;
        }
    }
    std::string line(text.substr(begin, end - begin));
    // Without the cast, letters above 0x7F would be negative where char is signed, and be blanked
    // too.
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = ' ';
        }
    }
    const std::size_t first = line.find_first_not_of(" \t");
    line = first == std::string::npos ? std::string() : line.substr(first);
    while (!line.empty() && IsBlank(line.back())) {
        line.pop_back();
    }
    // The ellipsis is added after the conversion, as Utf8 would take each of its bytes for a
    // character.
    return (cutBefore ? "…" : "") + Utf8(line) + (cutAfter ? "…" : "");
}
