/*
 * Turns the pieces of a JSON document straight into store folders and notes. Read walks the outer
 * object, and ReadFile starts a store file for each element of "files"; from there ReadItem feeds
 * each key to Field and calls Finish once the object has closed. A "children" key recurses through
 * MakeFolder, so such a folder exists before its own text and stamp are set. titles_ is the shared
 * stack of titles of the folders being read, used to name an item for the text encoder.
 */
#include "vmf/TJsonImport.h"

#include <QByteArray>

#include <algorithm>
#include <memory>
#include <optional>

#include "VM/TVestamoorFile.h"
#include "platform/DateTime.h"
#include "vmf/IsoStamp.h"
#include "vmf/TImportText.h"
#include "vmf/TJsonExport.h"
#include "vmf/TJsonReader.h"

// What is known of the item being read: its fields as far as they came, and the store item
// once it is made (a folder as soon as its children begin, a note at the end of its object).
struct TJsonImport::TItem {
    // Null for a store file's own item, which ReadFile makes itself; MakeFolder and Finish use it
    // only while Made is null.
    TVMFolder* Parent = nullptr;
    TVestamoorFile* Top = nullptr;
    TImportedFile* File = nullptr;
    int Level = 1;
    // Empty when the document gives none: Finish then makes a note, unless children have already
    // made a folder.
    std::string Kind;
    std::optional<std::string> Title;
    std::optional<std::string> Text;
    std::optional<std::string> Bytes;
    std::optional<TDateTime> Stamp;
    TVMNote* Made = nullptr;
};

namespace {

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

}  // namespace

TJsonImport::TJsonImport(TImportText& texts) : texts_(texts) {}

std::vector<TImportedFile> TJsonImport::Read(std::string_view document, const std::string& name) {
    TJsonReader reader(document, name);
    std::vector<TImportedFile> files;
    bool sawFiles = false;
    reader.Object([&](const std::string& key) {
        if (key == "format") {
            if (reader.String() != "vmf") {
                reader.Fail("this is no document of vmf (\"format\" is not \"vmf\")");
            }
        } else if (key == "version") {
            if (reader.Integer() > TJsonExport::Version) {
                reader.Fail("the document is of a later version than this vmf reads");
            }
        } else if (key == "files") {
            sawFiles = true;
            reader.Array([&] { ReadFile(reader, files); });
        } else {
            reader.Skip();
        }
    });
    reader.ExpectEnd();
    if (!sawFiles) {
        reader.Fail("the document has no \"files\"");
    }
    return files;
}

void TJsonImport::ReadFile(TJsonReader& reader, std::vector<TImportedFile>& files) {
    auto folder = std::make_unique<TVestamoorFile>(nullptr);
    TVestamoorFile* top = folder.get();
    TImportedFile& file = files.emplace_back("", std::move(folder));
    TItem item;
    item.Top = top;
    // This pointer into files holds only while the vector does not grow; no element is added until
    // this item is read to its end.
    item.File = &file;
    item.Made = top;
    ReadItem(reader, item);
}

void TJsonImport::ReadItem(TJsonReader& reader, TItem& item) {
    reader.Object([&](const std::string& key) { Field(reader, key, item); });
    Finish(reader, item);
}

void TJsonImport::Field(TJsonReader& reader, const std::string& key, TItem& item) {
    if (key == "kind") {
        item.Kind = reader.String();
    } else if (key == "title") {
        item.Title = reader.String();
    } else if (key == "text") {
        item.Text = reader.String();
    } else if (key == "bytes") {
        // Without the abort option Qt would skip characters outside the alphabet, and damaged data
        // would decode to other bytes unnoticed.
        const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
            QByteArray::fromStdString(reader.String()), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            reader.Fail("\"bytes\" is not Base64");
        }
        item.Bytes = decoded.decoded.toStdString();
    } else if (key == "stamp") {
        item.Stamp = ParseIsoStamp(reader.String());
        if (!item.Stamp) {
            reader.Fail("\"stamp\" is no date and time of the form 1998-03-10T23:45:00");
        }
    } else if (key == "children") {
        MakeFolder(reader, item);
    } else if (key == "file" && item.File != nullptr) {
        item.File->SetName(reader.String());
    } else if (key == "headerCount" && item.File != nullptr) {
        item.File->SetHeaderCount(reader.Integer());
    } else {
        reader.Skip();
    }
}

void TJsonImport::MakeFolder(TJsonReader& reader, TItem& item) {
    // Catches only a kind that came before the children; Finish catches one that comes after them.
    if (item.Kind == "note") {
        reader.Fail("a note has no children");
    }
    if (item.Made == nullptr) {
        // Checked before the children are read, which also bounds how deep MakeFolder and ReadItem
        // recurse.
        if (item.Level > TVMFolder::MaxNesting) {
            reader.Fail("folders nest deeper than the " + std::to_string(TVMFolder::MaxNesting) +
                        " levels a store file holds");
        }
        item.Made = item.Parent->NewFolder();
    }
    // The cast holds because Made can only come from ReadFile or an earlier "children" key, both
    // of which make folders; notes are made in Finish, after the last key.
    auto* folder = static_cast<TVMFolder*>(item.Made);
    // A title that follows the children in the document is not known yet, so an empty string
    // stands in its place.
    titles_.push_back(item.Text ? FirstLine(*item.Text) : item.Title.value_or(""));
    reader.Array([&] {
        TItem child;
        child.Parent = folder;
        child.Level = item.Level + 1;
        ReadItem(reader, child);
    });
    titles_.pop_back();
}

void TJsonImport::Finish(TJsonReader& reader, TItem& item) {
    const bool folderKind = item.Kind == "folder" || item.Kind == "file" || item.Kind == "trash";
    if (!item.Kind.empty() && !folderKind && item.Kind != "note") {
        reader.Fail("unknown kind \"" + item.Kind + "\"");
    }
    if (item.Made != nullptr && item.Kind == "note") {
        reader.Fail(item.Made == item.Top ? "a store file's own item is a folder, not a note"
                                          : "a note has no children");
    }
    if (item.Made == nullptr) {
        // Reached by folders without a "children" key. A note is not held to the limit and may lie
        // one level below the deepest folder.
        if (folderKind && item.Level > TVMFolder::MaxNesting) {
            reader.Fail("folders nest deeper than the " + std::to_string(TVMFolder::MaxNesting) +
                        " levels a store file holds");
        }
        item.Made = folderKind ? item.Parent->NewFolder() : item.Parent->NewNote();
    }
    std::string text;
    // Exact bytes win over the text, and the text wins over the title.
    if (item.Bytes) {
        text = std::move(*item.Bytes);
    } else {
        std::string& utf8 = item.Text ? *item.Text : item.Title ? *item.Title : text;
        // A text of ASCII alone is its own bytes: it is taken over, not encoded into a copy.
        const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        text = ascii ? std::move(utf8) : texts_.Encode(utf8, PathOf(item));
        item.Text.reset();
    }
    // A store file's lengths are signed 32-bit: a longer text could never be written.
    if (text.size() > 0x7FFFFFFF) {
        reader.Fail("the text holds " + std::to_string(text.size()) +
                    " bytes, more than the 2147483647 that a text of a store file holds");
    }
    item.Made->SetText(text);
    // An item without a stamp gets the time of the import.
    item.Made->SetStamp(item.Stamp.value_or(Now()));
}

// Joins the titles of the open folders and the item's own first line: with titles_ holding Store
// and Work and a text of "Call back\r\nSoon", the result is Store/Work/Call back.
std::string TJsonImport::PathOf(const TItem& item) const {
    std::string path;
    for (const std::string& title : titles_) {
        path += title + "/";
    }
    // The first line only: the text itself may be long, and is not copied.
    std::string_view text;
    if (item.Text) {
        text = *item.Text;
    } else if (item.Title) {
        text = *item.Title;
    }
    return path + std::string(text.substr(0, text.find_first_of("\r\n")));
}
