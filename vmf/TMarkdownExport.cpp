#include "vmf/TMarkdownExport.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>

#include "VM/TPictureItem.h"
#include "VM/TVestamoorFile.h"
#include "platform/Exception.h"
#include "platform/FileSystem.h"
#include "platform/TFileStream.h"
#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/IsoStamp.h"
#include "vmf/OutputFile.h"
#include "vmf/TConsole.h"
#include "vmf/TFileNamer.h"
#include "vmf/TFrontMatter.h"
#include "vmf/TItemPath.h"
#include "vmf/TMarkdownBody.h"
#include "vmf/TNewFileStream.h"
#include "vmf/TOutBuffer.h"
#include "vmf/TProgress.h"
#include "vmf/TStoreFile.h"
#include "vmf/Utf8Text.h"

namespace {

constexpr long long ProgressEvery = 1024;

std::string Base64(std::string_view bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64().toStdString();
}

// A link to a file of the same folder: every character a Markdown link or a URL would read
// otherwise percent-encoded.
std::string Link(const std::string& name) {
    return QUrl::toPercentEncoding(QString::fromStdString(name)).toStdString();
}

// Whether the title is too long for front matter: the body then holds the whole text, and the
// front matter the title cut.
bool TitleInBody(const TVMNote& item) {
    return TItemPath::IsLong(item.Title());
}

// The text that the body holds: the text after the title and its CR LF, or the whole text for a
// title that is too long; and whether the body holds anything at all.
std::string_view RestOf(const TVMNote& item, bool& broken) {
    const std::string_view text = item.Text();
    if (TitleInBody(item)) {
        broken = true;
        return text;
    }
    const std::size_t title = item.Title().size();
    broken = title < text.size();
    return broken && text.substr(title, 2) == "\r\n" ? text.substr(title + 2) : text.substr(title);
}

// Whether the Markdown file of `item` gives its text back exactly.
bool Carried(const TVMNote& item) {
    bool broken = false;
    const std::string_view rest = RestOf(item, broken);
    const std::string_view text = item.Text();
    const std::size_t title = item.Title().size();
    // The title ends at the first CR; one that the CR LF does not follow is no line break.
    return (TitleInBody(item) || !broken || text.substr(title, 2) == "\r\n") &&
           TMarkdownBody::Carries(rest);
}

void MakeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) != 0) {
        throw EToolError(ExitUsage, path,
                         "cannot make the folder: " + Exception::SystemReason(errno));
    }
}

// Sets the time of change (and of access) of `path` to the local time `stamp`.
void SetTime(const std::string& path, TDateTime stamp) {
    const std::string iso = IsoStamp(stamp);
    std::tm local{};
    local.tm_year = std::stoi(iso.substr(0, 4)) - 1900;
    local.tm_mon = std::stoi(iso.substr(5, 2)) - 1;
    local.tm_mday = std::stoi(iso.substr(8, 2));
    local.tm_hour = std::stoi(iso.substr(11, 2));
    local.tm_min = std::stoi(iso.substr(14, 2));
    local.tm_sec = std::stoi(iso.substr(17, 2));
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    const timespec times[2] = {{when, 0}, {when, 0}};
    if (when != static_cast<std::time_t>(-1)) {
        ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
    }
}

std::string Manifest(const TVMFolder& folder, const std::string& kind, const std::string& file,
                     long long headerCount, const std::string& note, const std::string& hash,
                     const std::vector<std::string>& children) {
    std::string manifest =
        "{\"format\": \"vmf-markdown\", \"version\": 1, \"kind\": \"" + kind + "\"";
    if (!file.empty()) {
        manifest += ", \"file\": \"" + JsonStringOfUtf8(file) +
                    "\", \"headerCount\": " + std::to_string(headerCount);
    }
    manifest += ", \"title\": \"" + JsonString(folder.Title()) + "\", \"stamp\": \"" +
                IsoStamp(folder.Stamp()) + "\"";
    if (!note.empty()) {
        manifest += ", \"note\": \"" + JsonStringOfUtf8(note) + "\"";
    }
    if (!Carried(folder)) {
        manifest += ", \"bytes\": \"" + Base64(folder.Text()) + "\", \"written\": \"" + hash + "\"";
    }
    manifest += ",\n \"children\": [";
    for (std::size_t i = 0; i < children.size(); ++i) {
        manifest += (i == 0 ? "\n  " : ",\n  ") + children[i];
    }
    return manifest + "]}\n";
}

}  // namespace

TMarkdownExport::TMarkdownExport(TConsole& console, TProgress& progress, bool anyPicture)
    : console_(console), progress_(progress), pictures_(anyPicture) {}

void TMarkdownExport::Write(const std::vector<TStoreFile>& files, const std::string& folder,
                            const std::string& target) {
    topName_ =
        files.size() == 1 ? std::filesystem::path(target).filename().string() : std::string();
    long long total = 0;
    for (const TStoreFile& file : files) {
        total += 1 + file.Folder().TotalCount();
    }
    progress_.Start("writing Markdown", total);
    TFileNamer names;
    names.Reserve(ManifestName);
    std::vector<std::string> tops;
    for (const TStoreFile& file : files) {
        std::string dir = folder;
        if (files.size() > 1) {
            const std::string name = names.Take(Utf8(file.Folder().Title()), "");
            dir = folder + "/" + name;
            MakeFolder(dir);
            tops.push_back("{\"name\": \"" + JsonStringOfUtf8(name) + "\", \"kind\": \"" +
                           (file.IsTrash() ? "trash" : "file") + "\"}");
        }
        WriteFolder(file.Folder(), dir,
                    {file.IsTrash() ? "trash" : "file", file.Name(), file.Folder().HeaderCount()});
    }
    if (files.size() > 1) {
        // The export of several store files says which folders are theirs, in their order.
        TNewFileStream manifest(folder + "/" + ManifestName);
        const std::string text =
            "{\"format\": \"vmf-markdown\", \"version\": 1, \"kind\": "
            "\"files\",\n \"children\": [\n  " +
            [&] {
                std::string joined;
                for (const std::string& top : tops) {
                    joined += (joined.empty() ? "" : ",\n  ") + top;
                }
                return joined;
            }() +
            "]}\n";
        manifest.WriteBuffer(text.data(), text.size());
        manifest.Finish();
    }
    progress_.Finish();
    const long long missing = pictures_.Missing();
    const long long refused = pictures_.Refused();
    if (missing > 0) {
        console_.Message(target, std::to_string(missing) +
                                     (missing == 1 ? " picture that a picture note names was"
                                                   : " pictures that picture notes name were") +
                                     " not found");
    }
    if (refused > 0) {
        console_.Message(target, std::to_string(refused) +
                                     (refused == 1 ? " picture was" : " pictures were") +
                                     " left out: a picture is copied only when it is a picture the "
                                     "window shows, in the store file's folder or below it "
                                     "(--any-picture lifts the folder rule)");
    }
}

void TMarkdownExport::WriteFolder(const TVMFolder& folder, const std::string& dir,
                                  const TPlace& place) {
    TFileNamer names;
    names.Reserve(ManifestName);
    // The top folder is written under another name and renamed into place.
    const std::string ownName =
        (place.Kind == "folder" || topName_.empty() ? std::filesystem::path(dir).filename().string()
                                                    : topName_) +
        ".md";
    names.Reserve(ownName);
    std::vector<std::string> children;
    for (int i = 0; i < folder.FolderCount(); ++i) {
        const TVMFolder& child = *folder.Folders(i);
        const std::string name =
            names.Take(Utf8(child.Title().substr(0, TItemPath::LongestTitle)), "");
        MakeFolder(dir + "/" + name);
        WriteFolder(child, dir + "/" + name, {"folder", "", 0});
        children.push_back("{\"name\": \"" + JsonStringOfUtf8(name) + "\", \"kind\": \"folder\"}");
    }
    const int notes = folder.NoteCount();
    const std::size_t width = std::to_string(notes).size();
    for (int i = 0; i < notes; ++i) {
        const TVMNote& note = *folder.Notes(i);
        std::string position = std::to_string(i + 1);
        position.insert(0, width - position.size(), '0');
        const std::string name = names.Take(
            position + " " + Utf8(note.Title().substr(0, TItemPath::LongestTitle)), ".md");
        const std::string hash = WriteNote(note, dir + "/" + name, dir, names);
        std::string entry = "{\"name\": \"" + JsonStringOfUtf8(name) + "\", \"kind\": \"note\"";
        if (TitleInBody(note)) {
            entry += ", \"titleInBody\": true";
        }
        if (!Carried(note)) {
            entry += ", \"bytes\": \"" + Base64(note.Text()) + "\", \"written\": \"" + hash + "\"";
        }
        children.push_back(entry + "}");
    }
    // The folder's own text beyond its title goes to its folder note.
    std::string note;
    std::string hash;
    if (folder.Text() != folder.Title()) {
        note = ownName;
        hash = WriteNote(folder, dir + "/" + note, dir, names);
    }
    const std::string manifestPath = dir + "/" + ManifestName;
    TNewFileStream manifest(manifestPath);
    const std::string text =
        Manifest(folder, place.Kind, place.File, place.HeaderCount, note, hash, children);
    manifest.WriteBuffer(text.data(), text.size());
    manifest.Finish();
    SetTime(manifestPath, folder.Stamp());
    // Last, since every entry made in the folder changed its time.
    SetTime(dir, folder.Stamp());
}

// Writes the file of a note (or of a folder's own text) and returns the hash of its bytes.
std::string TMarkdownExport::WriteNote(const TVMNote& item, const std::string& path,
                                       const std::string& dir, TFileNamer& names) {
    const std::string_view whole = item.Title();
    const std::string title =
        Utf8(whole.substr(0, TItemPath::LongestTitle)) + (TitleInBody(item) ? "…" : "");
    TFrontMatter matter;
    matter.SetQuoted("title", title);
    matter.SetQuoted("created", MailStamp(item.Stamp()));
    matter.SetQuoted("updated", MailStamp(item.Stamp()));
    matter.SetList("aliases", {title});
    TNewFileStream file(path);
    {
        TOutBuffer out(file);
        out.Append(matter.Text() + "\n");
        WriteBody(item, dir, names, out);
        out.Flush();
    }
    file.Finish();
    SetTime(path, item.Stamp());
    Count();
    // The hash is asked for only where the manifest keeps a text's bytes, which are short.
    if (Carried(item)) {
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const std::string bytes = ReadWholeFile(path);
    hash.addData(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return hash.result().toHex().toStdString();
}

// The body: a picture note's image line, then the text after the title. A text that Markdown
// cannot carry is written as near as it goes, its line breaks of every kind made lines.
void TMarkdownExport::WriteBody(const TVMNote& item, const std::string& dir, TFileNamer& names,
                                TOutBuffer& out) {
    bool broken = false;
    const std::string_view rest = RestOf(item, broken);
    if (TPictureItem::IsPicture(item)) {
        const std::string source = pictures_.Take(item);
        if (!source.empty()) {
            const std::string copy = CopyPicture(source, dir, names);
            out.Append("![" + copy + "](" + Link(copy) + ")\n" + (broken ? "\n" : ""));
        }
    }
    if (!broken) {
        return;
    }
    if (TMarkdownBody::Carries(rest)) {
        TMarkdownBody::Write(rest, out);
        return;
    }
    std::string lines;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '\r' && i + 1 < rest.size() && rest[i + 1] == '\n') {
            continue;
        }
        lines += rest[i] == '\r' ? '\n' : rest[i];
    }
    std::string crlf;
    for (const char c : lines) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    TMarkdownBody::Write(crlf, out);
}

std::string TMarkdownExport::CopyPicture(const std::string& source, const std::string& dir,
                                         TFileNamer& names) {
    const std::filesystem::path path(source);
    const std::string copy = names.Take(path.stem().string(), path.extension().string());
    const std::string target = dir + "/" + copy;
    const std::string bytes = ReadWholeFile(source);
    TNewFileStream out(target);
    out.WriteBuffer(bytes.data(), bytes.size());
    out.Finish();
    struct stat info {};
    if (::stat(source.c_str(), &info) == 0) {
        const timespec times[2] = {info.st_atim, info.st_mtim};
        ::utimensat(AT_FDCWD, target.c_str(), times, AT_SYMLINK_NOFOLLOW);
    }
    return copy;
}

void TMarkdownExport::Count() {
    // Counted before the test, so the display moves at items 1024, 2048 and so on.
    if (++written_ % ProgressEvery == 0) {
        progress_.Update(written_);
    }
}
