/*
 * Builds a store file in memory by walking a folder tree from the top. For each folder it gathers
 * the entries with their front matter and body, sorts them, and makes the items in that order. The
 * front matter's "kind" decides how a text is taken: with a kind that the exporter writes, the
 * stored text is restored, otherwise the body is tidied as foreign Markdown. Title, date and
 * position fall back to the file's name, its time of change and the order of names.
 */
#include "vmf/TMarkdownImport.h"

#include <QByteArray>

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "VM/TVestamoorFile.h"
#include "platform/DateTime.h"
#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/IsoStamp.h"
#include "vmf/TImportText.h"
#include "vmf/TMarkdownExport.h"
#include "vmf/TMarkdownText.h"

namespace {

// A missing or different "kind" makes a file foreign, though a title, date or position in its
// front matter still counts.
bool IsOurKind(const std::optional<std::string>& kind) {
    return kind && (*kind == "note" || *kind == "folder" || *kind == "file" || *kind == "trash");
}

bool EndsWithMd(const std::string& name) {
    if (name.size() < 3) {
        return false;
    }
    const std::string tail = name.substr(name.size() - 3);
    return tail == ".md" || tail == ".MD" || tail == ".Md" || tail == ".mD";
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw EToolError(ExitUsage, path, "cannot read the file");
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TDateTime ModifiedAt(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // A file whose status cannot be read gets the present moment instead of ending the import.
        return Now();
    }
    std::tm local{};
    ::localtime_r(&info.st_mtime, &local);
    // `tm_year` counts from 1900 and `tm_mon` from 0. A leap second gives `tm_sec` the value 60,
    // which is held to 59.
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), 0);
}

// Drops a CR only in front of an LF: "a\r\nb\rc" becomes "a\nb\rc".
std::string WithoutCr(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            out += text[i];
        }
    }
    return out;
}

// Expects bare LF breaks, as `WithoutCr` leaves them; a CRLF passed in would come out with two
// CRs.
std::string WithCrLf(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

// The text of a note from another program: its title, then the body, without a heading that
// repeats the title and without the blank lines around it.
std::string ForeignText(const std::string& title, std::string_view rawBody) {
    std::string body = WithoutCr(rawBody);
    auto dropBlankLines = [&body] {
        while (body.starts_with('\n')) {
            body.erase(0, 1);
        }
    };
    dropBlankLines();
    const std::string heading = "# " + title;
    // The heading must fill its whole line: for the title "Plan", "# Plan" goes but "# Planning"
    // stays. The body "# Plan\n\nBuy milk\n" thus ends as the text "Plan\r\nBuy milk".
    if (body == heading || body.starts_with(heading + "\n")) {
        body.erase(0, heading.size());
        dropBlankLines();
    }
    while (!body.empty() && (body.back() == '\n' || body.back() == ' ')) {
        body.pop_back();
    }
    return WithCrLf(body.empty() ? title : title + "\n" + body);
}

}  // namespace

TMarkdownImport::TMarkdownImport(TImportText& texts) : texts_(texts) {}

bool TMarkdownImport::IsStoreFolder(const std::string& folder) {
    const std::string index = folder + "/" + TMarkdownExport::IndexName;
    std::error_code error;
    // With an error code the test gives false for a missing index instead of throwing.
    if (!std::filesystem::is_regular_file(index, error)) {
        return false;
    }
    std::string_view body;
    const std::string text = ReadWhole(index);
    const std::optional<std::string> kind = TFrontMatter::Parse(text, body).Value("kind");
    // A sub-folder of an export has the kind "folder" and so does not pass.
    return kind == "file" || kind == "trash";
}

TImportedFile TMarkdownImport::Read(const std::string& folder) {
    auto file = std::make_unique<TVestamoorFile>(nullptr);
    const TEntry entry = EntryOf(folder, true);
    // The empty path makes `Fill` name the top folder in messages by its title alone.
    Fill(*file, entry, "");
    const std::string title = entry.Matter.Value("title").value_or(entry.Name);
    ReadFolder(folder, *file, 1, title);
    return TImportedFile(entry.Matter.Value("file").value_or(""), std::move(file));
}

void TMarkdownImport::ReadFolder(const std::string& dir, TVMFolder& folder, int level,
                                 const std::string& itemPath) {
    for (const TEntry& entry : EntriesOf(dir)) {
        const std::string title = entry.Matter.Value("title").value_or(entry.Name);
        const std::string path = itemPath + "/" + title;
        if (!entry.IsFolder) {
            Fill(*folder.NewNote(), entry, path);
            continue;
        }
        // Tested before the folder is made. The top folder is level 1, so a folder may stand on
        // level `MaxNesting` but hold no sub-folder.
        if (level + 1 > TVMFolder::MaxNesting) {
            throw EToolError(ExitDamaged, entry.Path,
                             "folders nest deeper than the " +
                                 std::to_string(TVMFolder::MaxNesting) +
                                 " levels a store file holds");
        }
        TVMFolder& child = *folder.NewFolder();
        Fill(child, entry, path);
        ReadFolder(entry.Path, child, level + 1, path);
    }
}

// The sub-folders, then the notes, each in the order of their positions, then by name.
std::vector<TMarkdownImport::TEntry> TMarkdownImport::EntriesOf(const std::string& dir) const {
    std::vector<TEntry> entries;
    std::error_code error;
    // If the folder cannot be opened, the iterator starts at its end, so the loop is passed over
    // and `error` is tested after it.
    for (const auto& found : std::filesystem::directory_iterator(dir, error)) {
        const std::string name = found.path().filename().string();
        // Taken without following links, so a link to a folder is no directory here and cannot
        // lead the walk in a circle. The test for notes below does follow them, so a link to a
        // ".md" file is read.
        const std::filesystem::file_status status = found.symlink_status();
        if (name.starts_with('.') || name == TMarkdownExport::IndexName) {
            continue;
        }
        if (std::filesystem::is_directory(status)) {
            entries.push_back(EntryOf(found.path().string(), true));
        } else if (EndsWithMd(name) && std::filesystem::is_regular_file(found.status())) {
            entries.push_back(EntryOf(found.path().string(), false));
        }
    }
    if (error) {
        throw EToolError(ExitUsage, dir, "cannot read the folder: " + error.message());
    }
    std::sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
        if (a.IsFolder != b.IsFolder) {
            return a.IsFolder;
        }
        // Entries with a position come before those without one (0 or less): notes with the
        // positions 2, 0 and 1 end up as 1, 2, 0.
        if ((a.Position > 0) != (b.Position > 0)) {
            return a.Position > 0;
        }
        if (a.Position != b.Position) {
            return a.Position < b.Position;
        }
        return a.Name < b.Name;
    });
    return entries;
}

TMarkdownImport::TEntry TMarkdownImport::EntryOf(const std::string& path, bool isFolder) {
    TEntry entry;
    entry.Path = path;
    entry.IsFolder = isFolder;
    const std::filesystem::path name = std::filesystem::path(path).filename();
    // Only the last extension goes from a note's name: "v1.2.md" gives "v1.2". A folder's name
    // keeps its dots.
    entry.Name = isFolder ? name.string() : name.stem().string();
    const std::string file = isFolder ? path + "/" + TMarkdownExport::IndexName : path;
    std::error_code error;
    // This stands for a folder without an index file, which is dated by the folder itself and has
    // an empty body.
    entry.Dated = path;
    if (!isFolder || std::filesystem::is_regular_file(file, error)) {
        entry.Dated = file;
        std::string text = ReadWhole(file);
        // A UTF-8 byte order mark is cut off, or it would stand before the front matter.
        if (text.starts_with("\xEF\xBB\xBF")) {
            text.erase(0, 3);
        }
        std::string_view body;
        entry.Matter = TFrontMatter::Parse(text, body);
        // Copied, because `body` is only a view and `text` ends with this block.
        entry.Body = body;
    }
    if (const std::optional<std::string> position = entry.Matter.Value("position")) {
        // `atoll` gives 0 for a value that does not begin with a number, and the entry then sorts
        // as one without a position.
        entry.Position = std::atoll(position->c_str());
    }
    return entry;
}

void TMarkdownImport::Fill(TVMNote& item, const TEntry& entry, const std::string& itemPath) {
    const TFrontMatter& matter = entry.Matter;
    const std::string title = matter.Value("title").value_or(entry.Name);
    const std::optional<std::string> bytes = matter.Value("bytes");
    std::string text;
    // "bytes" holds the text as the store had it, so it goes in without the encoder, and the body
    // is not looked at.
    if (IsOurKind(matter.Value("kind")) && bytes) {
        // Decoding is strict, since by default Qt skips characters that are not Base64 and damaged
        // text would come in unnoticed.
        const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
            QByteArray::fromStdString(*bytes), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            throw EToolError(ExitDamaged, entry.Path,
                             "\"bytes\" in the front matter is not Base64");
        }
        text = decoded.decoded.toStdString();
    } else if (IsOurKind(matter.Value("kind"))) {
        // The presence of "picture", not its value, tells that the body's first line is an image
        // that the title replaces.
        text = TMarkdownText::Text(entry.Body, title, matter.Value("picture").has_value(),
                                   texts_.Encoder());
        // `Text` does not know which item it encodes, so refused characters are reported here,
        // under the item's path.
        texts_.ReportRefused(itemPath.empty() ? title : itemPath);
    } else {
        text = texts_.Encode(ForeignText(title, entry.Body), itemPath.empty() ? title : itemPath);
    }
    item.SetText(text);
    std::optional<TDateTime> stamp;
    if (const std::optional<std::string> date = matter.Value("date")) {
        stamp = ParseIsoStamp(*date);
    }
    item.SetStamp(stamp ? *stamp : ModifiedAt(entry.Dated));
}
