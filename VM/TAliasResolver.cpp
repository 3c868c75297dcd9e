#include "VM/TAliasResolver.h"

#include <QString>

#include "VM/TStorePath.h"
#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "platform/Windows1251.h"

namespace {

using TReference = TAliasLink::TReference;

std::string Utf8Of(std::string_view windows1251) {
    QString text;
    DecodeWindows1251(windows1251, text);
    return text.toStdString();
}

std::string BaseName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// Whether `item` is the one the reference names by its title and stamp. A reference without a
// stamp goes by the title alone.
bool Fits(const TVMNote& item, std::string_view title, const TReference& reference) {
    return item.Title() == title &&
           (reference.Stamp.empty() || TAliasLink::StampText(item.Stamp()) == reference.Stamp);
}

// The children of `folder` in path order that fit the reference.
std::vector<TVMNote*> FittingChildren(const TVMFolder& folder, std::string_view title,
                                      const TReference& reference) {
    std::vector<TVMNote*> fitting;
    for (int i = 0; i < folder.FolderCount(); ++i) {
        if (Fits(*folder.Folders(i), title, reference)) {
            fitting.push_back(folder.Folders(i));
        }
    }
    for (int i = 0; i < folder.NoteCount(); ++i) {
        if (Fits(*folder.Notes(i), title, reference)) {
            fitting.push_back(folder.Notes(i));
        }
    }
    return fitting;
}

// The title the reference looks for: its path's last title, or, where the path names the item
// by its position, the title the alias carries.
std::string ExpectedTitle(const std::vector<TStorePath::TComponent>& components,
                          const TReference& reference) {
    const TStorePath::TComponent& last = components.back();
    return last.Position == 0 ? last.Title : reference.Title;
}

}  // namespace

TAliasResolver::TAliasResolver(std::vector<TVMFolder*> tops) : tops_(std::move(tops)) {}

TAliasResolver::TAliasResolver(const TVestamoor& root) {
    for (int i = 0; i < root.FolderCount(); ++i) {
        tops_.push_back(root.Folders(i));
    }
}

TAliasResolver::~TAliasResolver() = default;

TVMNote* TAliasResolver::Target(const TVMNote& alias) {
    const TResolution resolution = Resolve(alias);
    return resolution.Outcome == TOutcome::Gone ? nullptr : resolution.Item;
}

std::string TAliasResolver::TextFor(const TVMNote& item) {
    TVMFolder* top = TAliasLink::TopOf(item);
    if (top == nullptr) {
        return TAliasLink::TextFor(item);
    }
    return TAliasLink::TextFor(item, PathsOf(top));
}

TAliasResolver::TResolution TAliasResolver::Resolve(const TVMNote& alias) {
    const std::optional<TReference> reference = TAliasLink::ReferenceIn(alias.Text());
    if (!reference) {
        TResolution resolution;
        resolution.Statement = TAliasLink::IsAlias(alias)
                                   ? "В ссылке нет строки «Путь:», и её объект найти нельзя."
                                   : "Это не ссылка.";
        return resolution;
    }
    return ResolveReference(*reference);
}

TAliasResolver::TResolution TAliasResolver::ResolveReference(const TReference& reference) {
    const std::vector<TStorePath::TComponent> components = TStorePath::Split(reference.Path);
    const std::string title = ExpectedTitle(components, reference);
    TResolution resolution;
    // The item at the path, when the path names it by a position and that item has the title
    // looked for: taken only when nothing fits better, since a position may have moved.
    TVMNote* byPosition = nullptr;
    if (TVMFolder* top = TopFor(reference, components.front().Title)) {
        // The top found stands for the path's first component, whatever its title is now.
        std::string rest = "#1";
        for (std::size_t i = 1; i < components.size(); ++i) {
            rest += "/" + components[i].Typed;
        }
        const TStorePath::TResolved resolved = PathsOf(top).Resolve(rest);
        std::vector<TVMNote*> candidates;
        if (resolved.Failure == TStorePath::TFailure::None) {
            TVMNote* item = resolved.Item;
            // A title leads to the item whatever its stamp now is; a position only to an item
            // that is still the one the stamp names.
            if (components.back().Position == 0 || Fits(*item, title, reference)) {
                resolution.Outcome = TOutcome::Found;
                resolution.Item = item;
                return resolution;
            }
            byPosition = item->Title() == title ? item : nullptr;
            if (item->Parent() != nullptr) {
                candidates = FittingChildren(*item->Parent(), title, reference);
            }
        } else if (resolved.Index + 1 == components.size() && resolved.In != nullptr) {
            // The last step failed: the item may still be in the folder the path leads to.
            candidates = FittingChildren(*resolved.In, title, reference);
        }
        if (candidates.size() == 1) {
            resolution.Outcome = TOutcome::Found;
            resolution.Item = candidates.front();
            return resolution;
        }
    }
    int fitting = 0;
    TVMNote* moved = FindByTitleAndStamp(reference, fitting);
    if (fitting == 1) {
        resolution.Outcome = TOutcome::Moved;
        resolution.Item = moved;
        return resolution;
    }
    if (fitting == 0 && byPosition != nullptr) {
        // Edited in place: its stamp is new, its title and place are its own.
        resolution.Outcome = TOutcome::Found;
        resolution.Item = byPosition;
        return resolution;
    }
    const std::string where =
        (reference.File.empty() ? "" : Utf8Of(reference.File) + ": ") + Utf8Of(reference.Path);
    if (fitting == 0) {
        resolution.Statement = "Объекта этой ссылки больше нет: «" + where +
                               "» не найден ни на своём месте, ни под своим заголовком и датой "
                               "в другом месте. Его удалили или переименовали.";
    } else {
        resolution.Statement = "Объект этой ссылки («" + where +
                               "») не на своём месте, а его заголовок и дату носят " +
                               std::to_string(fitting) +
                               " объекта; ссылка не выбирает ни одного из них.";
    }
    return resolution;
}

TVMFolder* TAliasResolver::TopFor(const TReference& reference, const std::string& topTitle) const {
    if (!reference.File.empty()) {
        for (TVMFolder* top : tops_) {
            const auto* file = dynamic_cast<const TVestamoorFile*>(top);
            if (file != nullptr && !file->FileName().empty() &&
                BaseName(file->FileName()) == reference.File) {
                return top;
            }
        }
    }
    for (TVMFolder* top : tops_) {
        if (top->Title() == topTitle) {
            return top;
        }
    }
    return nullptr;
}

TVMNote* TAliasResolver::FindByTitleAndStamp(const TReference& reference, int& fitting) {
    const std::string title = ExpectedTitle(TStorePath::Split(reference.Path), reference);
    if (!indexed_) {
        indexed_ = true;
        std::vector<const TVMFolder*> pending(tops_.rbegin(), tops_.rend());
        while (!pending.empty()) {
            const TVMFolder* folder = pending.back();
            pending.pop_back();
            byTitle_.emplace(folder->Title(), const_cast<TVMFolder*>(folder));
            for (int i = 0; i < folder->NoteCount(); ++i) {
                byTitle_.emplace(folder->Notes(i)->Title(), folder->Notes(i));
            }
            for (int i = folder->FolderCount() - 1; i >= 0; --i) {
                pending.push_back(folder->Folders(i));
            }
        }
    }
    TVMNote* found = nullptr;
    fitting = 0;
    const auto [begin, end] = byTitle_.equal_range(title);
    for (auto at = begin; at != end; ++at) {
        if (Fits(*at->second, title, reference)) {
            found = fitting++ == 0 ? at->second : found;
        }
    }
    return found;
}

TStorePath& TAliasResolver::PathsOf(TVMFolder* top) {
    std::unique_ptr<TStorePath>& paths = paths_[top];
    if (!paths) {
        paths = std::make_unique<TStorePath>(std::vector<TVMFolder*>{top});
    }
    return *paths;
}
