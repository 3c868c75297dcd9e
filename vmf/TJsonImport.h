#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vmf/TImportedFile.h"

class TImportText;
class TJsonReader;
class TVMFolder;
class TVMNote;

/// Builds store files from a JSON document in the form `TJsonExport` writes (docs/vmf-json.md),
/// reading the document as it builds, and also from documents written by hand: keys in any
/// order, the kind left out where the children tell it, the text left out where the title is
/// enough. An item's "bytes", when given, are its text exactly.
class TJsonImport {
public:
    TJsonImport(TImportText& texts);

    /// The store files `document` holds. Fails with `EToolError` (exit status 1) where the
    /// document does not hold store files, naming the line and column.
    std::vector<TImportedFile> Read(std::string_view document, const std::string& name);

private:
    struct TItem;

    void ReadFile(TJsonReader& reader, std::vector<TImportedFile>& files);
    void ReadItem(TJsonReader& reader, TItem& item);
    void Field(TJsonReader& reader, const std::string& key, TItem& item);
    void MakeFolder(TJsonReader& reader, TItem& item);
    void Finish(TJsonReader& reader, TItem& item);
    std::string PathOf(const TItem& item) const;

    TImportText& texts_;
    std::vector<std::string> titles_;
};
