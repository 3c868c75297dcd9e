/*
 * Reads a tree of Markdown files into a store, one call of Read for each store. Read sets root_
 * and file_, which the search for pictures needs, and then walks down the tree. In each folder the
 * manifest decides the way: with one, ReadOwnFolder takes titles, dates and order from it and then
 * adds what it does not list; without one, ReadForeignFolder goes by names, front matter and file
 * times. Both go down through ReadFolder, so one tree may mix the two kinds. Texts gain their CR
 * LF line breaks just before texts_ encodes them.
 */
#include "vmf/TMarkdownImport.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>

#include "VM/TVestamoorFile.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/IsoStamp.h"
#include "vmf/OutputFile.h"
#include "vmf/TConsole.h"
#include "vmf/TExportPictures.h"
#include "vmf/TImportText.h"
#include "vmf/TJsonReader.h"
#include "vmf/TMarkdownBody.h"
#include "vmf/TMarkdownExport.h"

// What the hidden file of a folder of the tool's own export holds.
struct TMarkdownImport::TManifest {
    // An entry of "children": a sub-folder, a note, or, in a manifest of kind "files", the folder
    // of a store.
    struct TChild {
        std::string Name;
        std::string Kind;
        // Base64 of the note's exact text; empty when the Markdown file alone gives the text back.
        std::string Bytes;
        // SHA-256 of the Markdown file as exported, in hex. Bytes holds good only while the file
        // still has this hash.
        std::string Written;
        // Set when the title was too long for front matter, so that the body holds the whole text,
        // title included.
        bool TitleInBody = false;
    };
    // "file" or "trash" for the top of a store, "folder" below it, "files" for a folder that holds
    // several stores.
    std::string Kind;
    // The export writes this and the header count for the top folder of a store, not for the
    // folders below it.
    std::optional<std::string> File;
    std::optional<long long> HeaderCount;
    std::string Title;
    // Empty when the key is absent or its value does not parse; the folder's time of change then
    // stands in.
    std::optional<TDateTime> Stamp;
    // Name of the file with the folder's own text; empty when that text is no more than the title.
    std::string Note;
    std::string Bytes;
    std::string Written;
    std::vector<TChild> Children;
};

// A Markdown file read whole: its front matter and its body.
struct TMarkdownImport::TNoteFile {
    // The bytes as they are on disk, kept unchanged because OwnText hashes them.
    std::string Whole;
    TFrontMatter Matter;
    std::string Body;
};

namespace {

// The largest text a store file holds: its lengths are signed 32-bit.
constexpr std::int64_t LongestText = 0x7FFFFFFF;

// Folders that note programs keep their attachments in.
bool IsAttachmentFolder(const std::string& name) {
    // Only ASCII letters are lowered, which is enough for the names compared below: "Attachments"
    // matches, whatever the locale.
    std::string lower = name;
    for (char& c : lower) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    return lower == "_resources" || lower == "resources" || lower == "attachments" ||
           lower == "_attachments" || lower == "assets";
}

bool IsMarkdownName(const std::string& name) {
    std::string lower = name;
    for (char& c : lower) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    // The length tests ask for a character before the extension, so a file named just ".md" is no
    // note.
    return (lower.size() > 3 && lower.ends_with(".md")) ||
           (lower.size() > 9 && lower.ends_with(".markdown"));
}

std::string Stem(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    // Cuts at the last dot: "a.b.md" gives "a.b". A name whose only dot comes first is kept whole,
    // so that the result is not empty.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Reads a whole regular file; a FIFO or a device is refused before anything blocks on it, and a
// file longer than a store text is refused before it is read.
std::string ReadFile(const std::string& path) {
    return ReadWholeFile(path, LongestText);
}

TDateTime ModifiedAt(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link gives the time of the file it names. A path that cannot be
    // looked at is dated now.
    if (::stat(path.c_str(), &info) != 0) {
        return Now();
    }
    std::tm local{};
    ::localtime_r(&info.st_mtime, &local);
    // tm_sec may be 60 in a leap second, so it is held at 59. Years count from 1900 and months
    // from 0 in std::tm, hence the sums.
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), 0);
}

std::string WithoutCr(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops a CR only before an LF; a lone CR is kept as a character of the text.
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            out += text[i];
        }
    }
    return out;
}

// Expects line breaks of LF alone: a CR LF in the input would come out as CR CR LF. That is why
// ForeignRest goes through WithoutCr first.
std::string WithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

// The text of a note from another program after its title: the body, without a heading that
// repeats the title and without the blank lines around it.
std::string ForeignRest(const std::string& title, std::string_view rawBody) {
    // With CR LF reduced to LF, the tests for blank lines and for the heading need to know one
    // line break only.
    std::string body = WithoutCr(rawBody);
    // Run twice: before the heading is looked for, and again after it is cut, for the blank line
    // that usually follows it.
    auto dropBlankLines = [&body] {
        std::size_t blank = 0;
        while (blank < body.size() && body[blank] == '\n') {
            ++blank;
        }
        body.erase(0, blank);
    };
    dropBlankLines();
    const std::string heading = "# " + title;
    // The heading must fill its line: for the title "Plan", "# Plan" is cut but "# Planning"
    // stays. Other heading levels stay too.
    if (body == heading || body.starts_with(heading + "\n")) {
        body.erase(0, heading.size());
        dropBlankLines();
    }
    // Takes line breaks and spaces in any mixture from the end, so a body of blank lines becomes
    // empty and the note is its title alone.
    while (!body.empty() && (body.back() == '\n' || body.back() == ' ')) {
        body.pop_back();
    }
    return body;
}

std::string Sha256(const std::string& bytes) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // Lower-case hex, the same form in which the export writes "written", since the two are
    // compared as strings.
    return hash.result().toHex().toStdString();
}

std::optional<std::string> FromBase64(const std::string& text) {
    // Decoding stops at the first bad character and gives nothing, where the lenient default would
    // skip it and return a damaged text.
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        QByteArray::fromStdString(text), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return decoded.decoded.toStdString();
}

std::optional<std::string> ReadManifestText(const std::string& dir) {
    const std::string path = dir + "/" + TMarkdownExport::ManifestName;
    struct stat info {};
    // lstat does not follow links, so a link or a folder under the manifest's name counts as no
    // manifest, and the folder is read as a foreign one.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return ReadFile(path);
}

// The picture a link in a note names: a local file, looked for beside the note, then in the
// attachment folders of the tree from the note's folder up to the top.
std::string FindLinked(std::string target, const std::string& dir, const std::string& root) {
    if (target.find("://") != std::string::npos || target.empty()) {
        return {};
    }
    // A link's target may be percent-encoded, and may be followed by a title.
    if (const std::size_t space = target.find(" \""); space != std::string::npos) {
        // The title goes before the angle brackets are looked at, since it stands after them: <a
        // b.png> "View" becomes <a b.png>, and then a b.png.
        target.resize(space);
    }
    if (target.size() > 1 && target.front() == '<' && target.back() == '>') {
        target = target.substr(1, target.size() - 2);
    }
    // Undoes the encoding that the export's own links have too: "my%20view.png" becomes "my
    // view.png".
    const std::string decoded =
        QByteArray::fromPercentEncoding(QByteArray::fromStdString(target)).toStdString();
    std::error_code error;
    for (std::filesystem::path at(dir);; at = at.parent_path()) {
        for (const std::string& candidate :
             {at.string() + "/" + decoded, at.string() + "/_resources/" + decoded,
              at.string() + "/attachments/" + decoded, at.string() + "/Attachments/" + decoded,
              at.string() + "/assets/" + decoded}) {
            // Canonical resolves links, so the kind of picture is judged later by the name of the
            // real file.
            if (std::filesystem::is_regular_file(candidate, error)) {
                return std::filesystem::canonical(candidate, error).string();
            }
        }
        if (at.string().size() <= root.size() || !at.has_parent_path()) {
            break;
        }
    }
    return {};
}

}  // namespace

TMarkdownImport::TMarkdownImport(TImportText& texts, TConsole& console)
    : texts_(texts), console_(console) {}

// Returns nothing when the folder has no manifest, which is how callers tell a foreign folder from
// an exported one. The order of the keys does not matter, and a key that is absent leaves its
// field empty.
std::optional<TMarkdownImport::TManifest> TMarkdownImport::LoadManifest(const std::string& dir) {
    const std::optional<std::string> text = ReadManifestText(dir);
    if (!text) {
        return std::nullopt;
    }
    TManifest manifest;
    TJsonReader reader(*text, dir + "/" + TMarkdownExport::ManifestName);
    reader.Object([&](const std::string& key) {
        if (key == "kind") {
            manifest.Kind = reader.String();
        } else if (key == "file") {
            manifest.File = reader.String();
        } else if (key == "headerCount") {
            manifest.HeaderCount = reader.Integer();
        } else if (key == "title") {
            manifest.Title = reader.String();
        } else if (key == "stamp") {
            manifest.Stamp = ParseIsoStamp(reader.String());
        } else if (key == "note") {
            manifest.Note = reader.String();
        } else if (key == "bytes") {
            manifest.Bytes = reader.String();
        } else if (key == "written") {
            manifest.Written = reader.String();
        } else if (key == "children") {
            reader.Array([&] {
                // The reference holds only until Children grows again, so it is used for this one
                // element and not kept.
                TManifest::TChild& child = manifest.Children.emplace_back();
                reader.Object([&](const std::string& field) {
                    if (field == "name") {
                        child.Name = reader.String();
                    } else if (field == "kind") {
                        child.Kind = reader.String();
                    } else if (field == "bytes") {
                        child.Bytes = reader.String();
                    } else if (field == "written") {
                        child.Written = reader.String();
                    } else if (field == "titleInBody") {
                        child.TitleInBody = reader.Boolean();
                    } else {
                        reader.Skip();
                    }
                });
                // A name that leaves the folder is no child of it.
                if (child.Name.empty() || child.Name == "." || child.Name == ".." ||
                    child.Name.find('/') != std::string::npos) {
                    // The name is later joined to the folder's path and opened, so "..", or a name
                    // with a slash in it, would lead elsewhere.
                    reader.Fail("a child's name must be a name in the folder");
                }
            });
        } else {
            // Keys that the reader has no use for are passed by, such as the "format" and
            // "version" that the export writes.
            reader.Skip();
        }
    });
    reader.ExpectEnd();
    return manifest;
}

// Gives the folders in the manifest's order, which is the order the stores were exported in. For
// any other kind of manifest, or none, the list is empty.
std::vector<std::string> TMarkdownImport::StoreFolders(const std::string& folder) {
    const std::optional<TManifest> manifest = LoadManifest(folder);
    std::vector<std::string> folders;
    if (manifest && manifest->Kind == "files") {
        for (const TManifest::TChild& child : manifest->Children) {
            folders.push_back(folder + "/" + child.Name);
        }
    }
    return folders;
}

bool TMarkdownImport::IsStoreFolder(const std::string& folder) {
    const std::optional<TManifest> manifest = LoadManifest(folder);
    // A folder inside a store has a manifest too, of kind "folder", and is not a store by itself;
    // nor is the "files" folder above several stores.
    return manifest && (manifest->Kind == "file" || manifest->Kind == "trash");
}

TImportedFile TMarkdownImport::Read(const std::string& folder) {
    TImportedFile imported("", std::make_unique<TVestamoorFile>(nullptr));
    // AddPictures puts pictures into the store through this pointer. It names a local variable and
    // is cleared before that is returned, so it has a meaning only during Read.
    file_ = &imported;
    // Made absolute and normal so that the last part is a real name: "." in /home/u becomes
    // "/home/u/", and without its slash gives "u".
    root_ = std::filesystem::absolute(folder).lexically_normal().string();
    while (root_.size() > 1 && root_.ends_with('/')) {
        root_.pop_back();
    }
    const std::optional<TManifest> manifest = LoadManifest(folder);
    const std::string name = std::filesystem::path(root_).filename().string();
    if (manifest) {
        if (manifest->File) {
            imported.SetName(*manifest->File);
        }
        if (manifest->HeaderCount) {
            imported.SetHeaderCount(*manifest->HeaderCount);
        }
        // The top folder is level 1; NewFolder counts the nesting from there.
        ReadOwnFolder(folder, imported.Folder(), *manifest, 1, manifest->Title);
    } else {
        imported.Folder().SetText(texts_.Encode(name, name));
        imported.Folder().SetStamp(ModifiedAt(folder));
        ReadForeignFolder(folder, imported.Folder(), 1, name);
    }
    file_ = nullptr;
    return imported;
}

// Makes for a sub-folder the choice that Read makes for the top one. Without a manifest the
// folder's text and date are set here first, since ReadForeignFolder replaces them only when it
// finds a note of the folder's own.
void TMarkdownImport::ReadFolder(const std::string& dir, TVMFolder& folder, int level,
                                 const std::string& itemPath) {
    if (const std::optional<TManifest> manifest = LoadManifest(dir)) {
        ReadOwnFolder(dir, folder, *manifest, level, itemPath);
        return;
    }
    const std::string name = std::filesystem::path(dir).filename().string();
    folder.SetText(texts_.Encode(name, itemPath));
    folder.SetStamp(ModifiedAt(dir));
    ReadForeignFolder(dir, folder, level, itemPath);
}

TVMFolder& TMarkdownImport::NewFolder(TVMFolder& parent, int level, const std::string& path) {
    // `level` is the parent's, so the new folder would stand at level + 1. A parent at MaxNesting
    // may hold notes but no further folder.
    if (level + 1 > TVMFolder::MaxNesting) {
        throw EToolError(ExitDamaged, path,
                         "folders nest deeper than the " + std::to_string(TVMFolder::MaxNesting) +
                             " levels a store file holds");
    }
    return *parent.NewFolder();
}

void TMarkdownImport::ReadOwnFolder(const std::string& dir, TVMFolder& folder,
                                    const TManifest& manifest, int level,
                                    const std::string& itemPath) {
    // The title alone is the text to fall back on; the branches below replace it when the folder
    // has more.
    std::string text = texts_.Encode(manifest.Title, itemPath);
    if (!manifest.Note.empty()) {
        const std::string path = dir + "/" + manifest.Note;
        if (std::filesystem::is_regular_file(path)) {
            text = OwnText(path, ReadNoteFile(path), manifest.Title, false, false, manifest.Bytes,
                           manifest.Written, itemPath);
        } else {
            Report(path, "is missing; the folder keeps only its title");
        }
    } else if (!manifest.Bytes.empty()) {
        // Without a note there is no file whose hash could tell of a change, so the kept bytes are
        // taken as they are. Bytes that do not decode leave the title.
        text = FromBase64(manifest.Bytes).value_or(text);
    }
    folder.SetText(text);
    folder.SetStamp(manifest.Stamp.value_or(ModifiedAt(dir)));
    // Names that the second pass must not read again. A child goes in before its kind is checked,
    // so one that is reported as passed over is not picked up there.
    std::vector<std::string> listed{TMarkdownExport::ManifestName, manifest.Note};
    for (const TManifest::TChild& child : manifest.Children) {
        const std::string path = dir + "/" + child.Name;
        listed.push_back(child.Name);
        std::error_code error;
        // symlink_status describes the link and not its target, so a link put in a child's place
        // is neither folder nor file here and is reported.
        const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
        if (child.Kind == "folder" && std::filesystem::is_directory(status)) {
            TVMFolder& sub = NewFolder(folder, level, path);
            ReadFolder(path, sub, level + 1, itemPath + "/" + child.Name);
        } else if (child.Kind == "note" && std::filesystem::is_regular_file(status)) {
            const TNoteFile note = ReadNoteFile(path);
            // The stem still has the position in front, as in "03 Plan"; it serves only when the
            // front matter has no title.
            const std::string title = note.Matter.Value("title").value_or(Stem(child.Name));
            TVMNote& item = *folder.NewNote();
            const std::string notePath = itemPath + "/" + title;
            // A title that begins with "img" marks a picture note, whose file may start with an
            // image line that is no part of the text.
            item.SetText(OwnText(path, note, title, title.starts_with("img"), child.TitleInBody,
                                 child.Bytes, child.Written, notePath));
            // The date comes from the front matter and not from the manifest, so a date edited
            // there takes effect.
            item.SetStamp(ForeignStamp(path, note.Matter));
        } else {
            Report(path, "is missing or is no " + child.Kind + "; passed over");
        }
    }
    // What was added to the tree since the export comes after what it wrote.
    std::vector<std::filesystem::directory_entry> added;
    std::error_code error;
    // If the folder cannot be listed, the loop has nothing to go through and only the manifest's
    // children are imported.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const std::string name = entry.path().filename().string();
        // Pictures that the export copied are not among the manifest's children; they drop out
        // here, being neither Markdown files nor folders.
        if (std::find(listed.begin(), listed.end(), name) == listed.end() &&
            !name.starts_with('.') && (IsMarkdownName(name) || entry.is_directory(error))) {
            added.push_back(entry);
        }
    }
    // A directory is listed in no fixed order; sorting gives the added items the same places at
    // each import.
    std::sort(added.begin(), added.end());
    for (const auto& entry : added) {
        const std::string path = entry.path().string();
        // A link to a folder is not followed, since it could lead back up the tree and never end.
        // It fails the test for a regular file below as well, and so is left out.
        if (entry.is_directory(error) && !entry.is_symlink(error)) {
            if (!IsAttachmentFolder(entry.path().filename().string())) {
                ReadFolder(path, NewFolder(folder, level, path), level + 1,
                           itemPath + "/" + entry.path().filename().string());
            }
        } else if (entry.is_regular_file(error)) {
            ReadForeignNote(path, folder, itemPath);
        }
    }
}

void TMarkdownImport::ReadForeignFolder(const std::string& dir, TVMFolder& folder, int level,
                                        const std::string& itemPath) {
    std::vector<std::filesystem::directory_entry> folders;
    std::vector<std::filesystem::directory_entry> notes;
    const std::string name = std::filesystem::path(dir).filename().string();
    std::error_code error;
    std::filesystem::directory_iterator entries(dir, error);
    if (error) {
        throw EToolError(ExitUsage, dir, "cannot read the folder: " + error.message());
    }
    // In the order of their names, so that what is reported comes in the same order each time.
    std::vector<std::filesystem::directory_entry> sorted(begin(entries), end(entries));
    std::sort(sorted.begin(), sorted.end());
    for (const auto& entry : sorted) {
        const std::string entryName = entry.path().filename().string();
        const std::string path = entry.path().string();
        // Asked for separately because is_directory and is_regular_file follow links and would not
        // tell a linked folder from a real one.
        const bool link = entry.is_symlink(error);
        // Passes over hidden entries without a message, among them the settings folders that note
        // programs keep in a tree.
        if (entryName.starts_with('.')) {
            continue;
        }
        if (entry.is_directory(error)) {
            if (link) {
                Report(path, "is a link to a folder; passed over");
            } else if (!IsAttachmentFolder(entryName)) {
                folders.push_back(entry);
            }
        } else if (!entry.is_regular_file(error)) {
            // Reached by a FIFO or a device, and by a link whose target is gone.
            Report(path, "is no regular file; passed over");
        } else if (IsMarkdownName(entryName)) {
            notes.push_back(entry);
        } else if (!TExportPictures::IsShownKind(path) && !entryName.ends_with(".png") &&
                   !entryName.ends_with(".gif")) {
            // Pictures get no message here: they come in through the notes that show them, and
            // AddPictures reports those it cannot take.
            Report(path, "is no Markdown file; passed over");
        }
    }
    std::sort(folders.begin(), folders.end());
    std::sort(notes.begin(), notes.end());
    // Folders come before notes, and both in the order of their names, since a foreign tree states
    // no order of its own.
    for (const auto& entry : folders) {
        const std::string path = entry.path().string();
        ReadFolder(path, NewFolder(folder, level, path), level + 1,
                   itemPath + "/" + entry.path().filename().string());
    }
    for (const auto& entry : notes) {
        const std::string entryName = entry.path().filename().string();
        const std::string stem = Stem(entryName);
        // The folder's own note: named like the folder, or as the index of site generators.
        if (stem == name || entryName == "_index.md") {
            // This file gives the folder its text and date in place of the name and file time set
            // by the caller, and does not become a note as well.
            const TNoteFile note = ReadNoteFile(entry.path().string());
            const std::string title = note.Matter.Value("title").value_or(name);
            const std::string rest = ForeignRest(title, note.Body);
            folder.SetText(
                texts_.Encode(WithCrLf(rest.empty() ? title : title + "\n" + rest), itemPath));
            folder.SetStamp(ForeignStamp(entry.path().string(), note.Matter));
            continue;
        }
        ReadForeignNote(entry.path().string(), folder, itemPath);
    }
}

void TMarkdownImport::ReadForeignNote(const std::string& path, TVMFolder& folder,
                                      const std::string& itemPath) {
    const TNoteFile note = ReadNoteFile(path);
    // Front matter comes before the file name: "plan.md" with the title "Plan for May" becomes a
    // note of that title.
    const std::string title =
        note.Matter.Value("title").value_or(Stem(std::filesystem::path(path).filename().string()));
    const std::string rest = ForeignRest(title, note.Body);
    TVMNote& item = *folder.NewNote();
    const std::string notePath = itemPath + "/" + title;
    // The title keeps its own line breaks; those of the body become CR LF.
    item.SetText(texts_.Encode(title, notePath) +
                 (rest.empty() ? "" : "\r\n" + texts_.Encode(WithCrLf(rest), notePath)));
    item.SetStamp(ForeignStamp(path, note.Matter));
    // Comes after SetStamp, since the picture notes take their date from this note. It searches
    // the body as read, not the text that was cut and encoded.
    AddPictures(std::filesystem::path(path).parent_path().string(), note.Body, item, notePath);
}

// The pictures that a note shows, each as a picture note after it.
void TMarkdownImport::AddPictures(const std::string& dir, std::string_view body,
                                  const TVMNote& note, const std::string& itemPath) {
    TVMFolder& folder = *note.Parent();
    // Targets are gathered first, in the order of the text. One that is shown twice is listed
    // twice and gets two picture notes.
    std::vector<std::string> targets;
    for (std::size_t at = body.find("!["); at != std::string_view::npos;
         at = body.find("![", at + 2)) {
        if (body.substr(at, 3) == "![[") {
            const std::size_t end = body.find("]]", at + 3);
            if (end != std::string_view::npos) {
                std::string target(body.substr(at + 3, end - at - 3));
                // What follows a bar is the size or caption: "![[view.png|300]]" gives "view.png".
                // Without a bar, find returns npos and substr keeps the whole.
                targets.push_back(target.substr(0, target.find('|')));
            }
            continue;
        }
        const std::size_t close = body.find("](", at + 2);
        // In "![alt](pic.png)" close is 5 and end is 14, so the target is the 7 characters from 7
        // on, "pic.png". Without "](" end is npos too, and the test below drops the candidate.
        const std::size_t end = close == std::string_view::npos ? close : body.find(')', close);
        // The text in the brackets must stay on one line; otherwise a stray "![" would pair with
        // the brackets of a link further down.
        if (end != std::string_view::npos &&
            body.substr(at, close - at).find('\n') == std::string_view::npos) {
            targets.emplace_back(body.substr(close + 2, end - close - 2));
        }
    }
    for (const std::string& target : targets) {
        const std::string found = FindLinked(target, dir, root_);
        if (found.empty()) {
            Report(dir + "/" + target, "is a picture that " + itemPath + " shows; not found");
            continue;
        }
        if (!TExportPictures::IsShownKind(found)) {
            Report(found, "is a picture of a kind the window does not show; passed over");
            continue;
        }
        const std::string name = file_->AddPicture(found);
        TVMNote& picture = *folder.NewNote();
        // A picture note is known by its text, "img" and the name of the picture; AddPicture
        // returns the name to use.
        picture.SetText(texts_.Encode("img " + name, itemPath));
        // Dated as the note that shows it.
        picture.SetStamp(note.Stamp());
    }
}

// The first of these keys that is present decides. If its value does not parse, the search ends
// with a message and the file's time is used, even when a later key holds a good date.
TDateTime TMarkdownImport::ForeignStamp(const std::string& path, const TFrontMatter& matter) {
    for (const char* key : {"updated", "modified", "lastmod", "date", "created"}) {
        if (const std::optional<std::string> value = matter.Value(key)) {
            if (const std::optional<TDateTime> stamp = ParseStamp(*value)) {
                return *stamp;
            }
            Report(path, std::string("the date \"") + *value + "\" of \"" + key +
                             "\" does not read; the file's time of change is taken");
            break;
        }
    }
    return ModifiedAt(path);
}

TMarkdownImport::TNoteFile TMarkdownImport::ReadNoteFile(const std::string& path) const {
    TNoteFile note;
    note.Whole = ReadFile(path);
    std::string_view text = note.Whole;
    // A byte order mark is dropped so that the text starts with its first real character. Whole
    // keeps it, since the hash is taken over the file as it is.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::string_view body;
    note.Matter = TFrontMatter::Parse(text, body);
    // Copied into a string of its own, because a view into Whole could dangle once the note is
    // moved.
    note.Body = body;
    return note;
}

// The text of a note of the tool's own export: its bytes, kept where Markdown cannot carry the
// text, unless the file was changed since; else its title and its body read back, or the body
// alone where the title was too long for front matter.
std::string TMarkdownImport::OwnText(const std::string& path, const TNoteFile& note,
                                     const std::string& title, bool picture, bool titleInBody,
                                     const std::string& bytes, const std::string& written,
                                     const std::string& itemPath) {
    if (!bytes.empty()) {
        const std::optional<std::string> decoded = FromBase64(bytes);
        // An equal hash means that the file is just as exported, so the kept bytes are still its
        // text. After any edit the file wins, and what Markdown could not carry is lost.
        if (decoded && Sha256(note.Whole) == written) {
            return *decoded;
        }
        Report(path,
               "was changed since the export; its text is read from the file, not from "
               "the bytes the export kept");
    }
    std::string_view body = note.Body;
    // The export puts one empty line between front matter and body; it is no part of the text.
    if (body.starts_with('\n')) {
        body.remove_prefix(1);
    }
    // The export writes a blank line after the image line only when text follows. With "\n\n" the
    // text starts behind it; without, the image line was all there is and the body is empty.
    if (picture && body.starts_with("![")) {
        const std::size_t end = body.find("\n\n");
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 2);
    }
    // The title in front matter is cut here and ends in an ellipsis, so it is left unused and the
    // body gives the whole text.
    if (titleInBody) {
        const std::optional<std::string> text = TMarkdownBody::Unescape(body);
        return texts_.Encode(WithCrLf(text ? *text : std::string(body)), itemPath);
    }
    const std::string encodedTitle = texts_.Encode(title, itemPath);
    // No CR LF is added, so a note that was only a title stays so. A text that had a line break
    // after its title has a body, if only a line break.
    if (body.empty()) {
        return encodedTitle;
    }
    std::optional<std::string> rest = TMarkdownBody::Unescape(body);
    if (!rest) {
        // Edited by hand into Markdown of its own: taken as it stands.
        rest = ForeignRest(title, body);
    }
    // Puts back the CR LF between title and rest that the export left out of the body.
    return encodedTitle + "\r\n" + texts_.Encode(WithCrLf(*rest), itemPath);
}

// For what the import can get past: the message is given and reading goes on. What must stop it is
// thrown as EToolError.
void TMarkdownImport::Report(const std::string& path, const std::string& what) {
    console_.Message(path, what);
}
