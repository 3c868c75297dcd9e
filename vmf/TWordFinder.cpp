#include "vmf/TWordFinder.h"

#include <algorithm>
#include <numeric>

#include "VM/TVMFolder.h"
#include "vmf/TItemPath.h"
#include "vmf/TOutBuffer.h"
#include "vmf/Utf8Text.h"

namespace {

// The longest context line shown whole, and how much of a longer one is kept on each side of
// the word.
constexpr std::size_t kWholeLine = 160;
constexpr std::size_t kBefore = 60;
constexpr std::size_t kAfter = 100;

bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

TWordFinder::TWordFinder(const std::vector<std::string>& words, const TTextFolding& folding,
                         bool titlesOnly, TItemPath& paths, TOutBuffer& out)
    : titlesOnly_(titlesOnly), paths_(paths), out_(out) {
    for (const std::string& word : words) {
        patterns_.emplace_back(word, folding);
    }
    order_.resize(patterns_.size());
    std::iota(order_.begin(), order_.end(), 0);
    std::stable_sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) {
        return patterns_[a].Length() > patterns_[b].Length();
    });
}

void TWordFinder::Search(const TVMFolder& top) {
    Visit(top);
}

void TWordFinder::Visit(const TVMFolder& folder) {
    Look(folder);
    for (int i = 0; i < folder.FolderCount(); ++i) {
        Visit(*folder.Folders(i));
    }
    for (int i = 0; i < folder.NoteCount(); ++i) {
        Look(*folder.Notes(i));
    }
}

void TWordFinder::Look(const TVMNote& item) {
    const std::string_view text = titlesOnly_ ? item.Title() : item.Text();
    std::size_t firstAt = 0;
    for (const std::size_t index : order_) {
        const std::size_t at = patterns_[index].FindIn(text);
        if (at == std::string_view::npos) {
            return;
        }
        if (index == 0) {
            firstAt = at;
        }
    }
    ++hits_;
    std::string lines = paths_.Of(item) + "\n";
    if (!titlesOnly_) {
        lines += "    " + ContextLine(text, firstAt) + "\n";
    }
    out_.Append(lines);
}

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
    if (end - begin > kWholeLine) {
        if (at - begin > kBefore) {
            begin = at - kBefore;
            cutBefore = true;
        }
        if (end - at > kAfter) {
            end = at + kAfter;
            cutAfter = true;
        }
    }
    std::string line(text.substr(begin, end - begin));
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
    return (cutBefore ? "…" : "") + Utf8(line) + (cutAfter ? "…" : "");
}
