#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/DateTime.h"

class TStorePath;
class TVMFolder;
class TVMNote;

/// The alias, a rule the window and the tool share: an item whose title begins with "alias"
/// stands for another item of the store, to which its own text refers in lines a person can
/// read, and which survive saving and restarting as any text does:
///
///     alias План на май
///     Файл: Work.VMF
///     Путь: Работа/Проекты/План на май
///     Дата: 01.04.2021 18:05:00
///
/// "Файл" is the name of the store file (without its folder, so that the data folder may move),
/// "Путь" the item's path in it as `TStorePath` writes it (the path `vmf cat` reads), and
/// "Дата" the item's stamp to the second, as the file keeps it. The title and stamp let the
/// item be found again after it moved (`TAliasResolver`). Lines after these are the user's.
/// Texts are Windows-1251.
class TAliasLink {
public:
    /// What an alias's text says of its item.
    struct TReference {
        /// The store file's name; empty when the item's store file had none yet.
        std::string File;
        std::string Path;
        /// "dd.mm.yyyy hh:nn:ss"; empty when the text gives none.
        std::string Stamp;
        /// The item's title: the rest of the alias's title after "alias ".
        std::string Title;
    };

    /// Whether `title` makes its item an alias: it begins with "alias", lower case.
    static bool IsAlias(std::string_view title);
    static bool IsAlias(const TVMNote& item);

    /// The text of a new alias of `item`. Fails with `EVMAliasError` for an item in no folder
    /// below the store root (the root itself).
    static std::string TextFor(const TVMNote& item);

    /// The same, naming the item through `paths`, which must hold the item's top among its
    /// tops; for many aliases in one go.
    static std::string TextFor(const TVMNote& item, TStorePath& paths);

    /// The folder at the top of `item`'s branch, which a path begins with: the one directly
    /// below the store root, or the one without a parent (a note without one is named by its
    /// title alone). Null for the store root and for a note without a parent.
    static TVMFolder* TopOf(const TVMNote& item);

    /// The reference in the text of an alias; none when the text is no alias's or has no
    /// "Путь" line.
    static std::optional<TReference> ReferenceIn(std::string_view text);

    /// `stamp` to the second, as a store file keeps it: "dd.mm.yyyy hh:nn:ss".
    static std::string StampText(TDateTime stamp);
};
