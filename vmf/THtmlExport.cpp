/*
 * Turns the folder trees of store files into one HTML page, streamed piece by piece into `out_`.
 * `Write` adds up the items for the progress display, writes the head, and opens a section for
 * each file; `WriteFolder` then recurses through the folders and calls `WriteNote` for the notes.
 * Both use `WriteSummary` for the line that stays visible and `WriteBody` for the picture and text
 * beneath it. They share the counter `written_`, which drives the progress reports.
 */
#include "vmf/THtmlExport.h"

#include <QByteArray>

#include <cstring>

#include "VM/TPictureItem.h"
#include "VM/TVestamoorFile.h"
#include "platform/Version.h"
#include "vmf/IsoStamp.h"
#include "vmf/ItemCounts.h"
#include "vmf/OutputFile.h"
#include "vmf/TItemPath.h"
#include "vmf/TOutBuffer.h"
#include "vmf/TProgress.h"
#include "vmf/TStoreFile.h"
#include "vmf/Utf8Text.h"

namespace {

// Progress is reported once in this many items, not for each one.
constexpr long long ProgressEvery = 4096;

// The class names here must match those the methods below write. Line breaks in a text show only
// through `pre-wrap`, as they are not turned into tags. The brackets around a count and the dash
// before an excerpt come from the style, and the excerpt hides once its section is open and shows
// the text itself.
constexpr const char* Style = R"css(<style>
body { font: 15px/1.45 "DejaVu Sans", "Liberation Sans", Arial, sans-serif; color: #1d1f24;
  background: #f6f5f1; margin: 0 auto; padding: 1.5em 2em 3em; max-width: 62em; }
header h1 { font-size: 1.5em; margin: 0 0 .1em; }
header p { color: #6b6f78; margin: 0 0 1.2em; }
details { margin: .1em 0 .1em 1.1em; }
details.file { margin-left: 0; }
summary { cursor: pointer; padding: .15em .3em; border-radius: 3px; }
summary:hover { background: #e8e6df; }
.folder > summary, .file > summary { font-weight: 600; }
.file > summary { font-size: 1.1em; }
.count { color: #6b6f78; font-weight: normal; margin-left: .5em; }
.count::before { content: "("; } .count::after { content: ")"; }
.excerpt { color: #6b6f78; margin-left: .7em; }
.excerpt::before { content: "\2014\00a0"; }
details[open] > summary > .excerpt { display: none; }
time { color: #8a8d94; font-size: .85em; font-weight: normal; margin-left: .8em; }
.text { white-space: pre-wrap; overflow-wrap: anywhere; margin: .25em 0 .5em 1.1em;
  padding: .45em .7em; background: #fff; border-left: 3px solid #5b7bc0; }
figure { margin: .3em 0 .6em 1.1em; }
figure img { max-width: 100%; max-height: 24em; border: 1px solid #d4d2ca; }
.missing { color: #a0442c; }
.tools { margin: 0 0 1em; }
</style>
)css";

// Only these two buttons need script. Closing everything spares the file sections, so the top
// level of each tree stays in view.
constexpr const char* Tools =
    "<div class=\"tools\"><button type=\"button\" onclick=\"document.querySelectorAll('details')"
    ".forEach(d => d.open = true)\">Развернуть всё</button> <button type=\"button\" "
    "onclick=\"document.querySelectorAll('details:not(.file)').forEach(d => d.open = false)\">"
    "Свернуть всё</button></div>\n";

// For text already in UTF-8. It leaves > and the single quote alone, so an attribute filled with
// it must stand in double quotes; the result also serves as text between tags.
std::string Attribute(const std::string& utf8) {
    std::string out;
    for (const char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '<':
                out += "&lt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The text after the title and the line break that ends it.
std::string_view RestOf(const TVMNote& item) {
    // Relies on the text beginning with the title: "Title\r\nBody" gives "Body", and a text that
    // is only a title gives an empty view.
    std::string_view rest = item.Text().substr(item.Title().size());
    if (rest.starts_with("\r\n")) {
        rest.remove_prefix(2);
    } else if (rest.starts_with('\r')) {
        rest.remove_prefix(1);
    }
    return rest;
}

// The first line of a note's text after its title, cut short, for a glance at a closed note.
std::string Excerpt(const TVMNote& item) {
    constexpr std::size_t Longest = 70;
    std::string_view line = RestOf(item);
    line = line.substr(0, line.find_first_of("\r\n"));
    if (line.size() <= Longest) {
        return Html(line);
    }
    // Cut before escaping, so the cut cannot fall inside an entity such as &amp;. The limit
    // therefore counts stored characters, not the longer HTML.
    return Html(line.substr(0, Longest)) + "…";
}

}  // namespace

THtmlExport::THtmlExport(TOutBuffer& out, TProgress& progress, bool anyPicture)
    : out_(out), progress_(progress), pictures_(anyPicture) {}

void THtmlExport::Write(const std::vector<TStoreFile>& files) {
    long long total = 0;
    for (const TStoreFile& file : files) {
        // The one added is the file's own top folder, which `WriteFolder` counts in `written_`
        // like the others.
        total += 1 + file.Folder().TotalCount();
    }
    progress_.Start("writing HTML", total);
    WriteHead(files);
    for (const TStoreFile& file : files) {
        // `WriteFolder` closes the tag opened here.
        out_.Append("<details class=\"file\" open data-file=\"" + Attribute(file.Name()) + "\">");
        WriteFolder(file.Folder(), true);
    }
    EndPage();
    progress_.Finish();
}

std::string THtmlExport::Russian(long long count, const char* one, const char* few,
                                 const char* many) {
    // As the window counts its rows: the teens take the many form whatever their last digit.
    const long long tens = count % 100;
    const long long units = count % 10;
    const char* word = (tens >= 11 && tens <= 19)   ? many
                       : units == 1                 ? one
                       : (units >= 2 && units <= 4) ? few
                                                    : many;
    return std::to_string(count) + " " + word;
}

// `title` and `line` go into the page as they are, so the caller must have escaped them. The title
// appears twice, in the head and as the heading.
void THtmlExport::BeginPage(const std::string& title, const std::string& line, bool tools) {
    out_.Append(
        std::string("<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n") +
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n" +
        "<meta name=\"generator\" content=\"vmf " + VestamoorVersion + "\">\n<title>" + title +
        "</title>\n" + Style + "</head>\n<body>\n<header><h1>" + title + "</h1><p>" + line +
        "</p></header>\n" + (tools ? Tools : ""));
}

void THtmlExport::EndPage() {
    out_.Append("</body>\n</html>\n");
}

void THtmlExport::WriteHead(const std::vector<TStoreFile>& files) {
    std::string names;
    long long notes = 0;
    long long folders = 0;
    for (const TStoreFile& file : files) {
        names += (names.empty() ? "" : ", ") + file.Name();
        const TItemCounts counts = CountItems(file.Folder());
        notes += counts.Notes;
        folders += counts.Folders;
    }
    // A single file is titled by its top folder, several by their file names joined with commas.
    // File names pass through `Attribute`, item titles through `Html`.
    const std::string title =
        files.size() == 1 ? Html(files.front().Folder().Title()) : Attribute(names);
    BeginPage(title,
              Attribute(names) + ": " + Russian(notes, "заметка", "заметки", "заметок") + ", " +
                  Russian(folders, "папка", "папки", "папок"),
              true);
}

void THtmlExport::WriteFolder(const TVMFolder& folder, bool isFile) {
    // A file's section is opened by `Write`, with the file's name.
    if (!isFile) {
        out_.Append("<details class=\"folder\">");
    }
    WriteSummary(folder, std::to_string(folder.TotalCount()));
    WriteBody(folder);
    // Subfolders come before the folder's own notes. The recursion goes as deep as the folders are
    // nested.
    for (int i = 0; i < folder.FolderCount(); ++i) {
        WriteFolder(*folder.Folders(i), false);
    }
    for (int i = 0; i < folder.NoteCount(); ++i) {
        WriteNote(*folder.Notes(i));
    }
    out_.Append("</details>\n");
    if (++written_ % ProgressEvery == 0) {
        progress_.Update(written_);
    }
}

// Also counts and reports progress when called from outside, where the `Start` and `Finish` that
// `Write` makes are left to the caller.
void THtmlExport::WriteNote(const TVMNote& note) {
    out_.Append("<details class=\"note\">");
    WriteSummary(note, "");
    WriteBody(note);
    out_.Append("</details>\n");
    if (++written_ % ProgressEvery == 0) {
        progress_.Update(written_);
    }
}

// An empty `count` marks a note, which gets an excerpt in its place. A folder passes its number
// even when it is "0", so it shows a count and no excerpt.
void THtmlExport::WriteSummary(const TVMNote& item, const std::string& count) {
    const std::string stamp = IsoStamp(item.Stamp());
    // A title longer than a row shows is cut; the text below then holds it whole.
    const std::string_view title = item.Title();
    std::string summary = "<summary><span class=\"title\">" +
                          Html(title.substr(0, TItemPath::LongestTitle)) +
                          (TItemPath::IsLong(title) ? "…" : "") + "</span>";
    if (!count.empty()) {
        summary += "<span class=\"count\">" + count + "</span>";
    }
    const std::string excerpt = count.empty() ? Excerpt(item) : std::string();
    if (!excerpt.empty()) {
        summary += "<span class=\"excerpt\">" + excerpt + "</span>";
    }
    summary +=
        "<time datetime=\"" + stamp + "\">" + ShownStamp(item.Stamp()) + "</time></summary>\n";
    out_.Append(summary);
}

// The text after the title line, and the picture a picture note names.
void THtmlExport::WriteBody(const TVMNote& item) {
    const std::string_view title = item.Title();
    if (TPictureItem::IsPicture(title)) {
        WritePicture(item);
    }
    // With a long title the text starts from its very beginning, because the summary shows the
    // title cut; otherwise the title would appear twice.
    const std::string_view rest = TItemPath::IsLong(title) ? item.Text() : RestOf(item);
    if (rest.empty()) {
        return;
    }
    constexpr std::size_t Short = 1 << 16;
    if (rest.size() > Short) {
        // In pieces, so that a long text needs no room of six times its length.
        out_.Append("<div class=\"text\">");
        PutInPieces(rest, out_, PutHtml);
        out_.Append("</div>\n");
        return;
    }
    // The room asked for covers the escaped text at its longest plus 32 bytes for the two tags,
    // which take 18 and 7. The bytes are written straight into the buffer, and `Advance` then gets
    // the position after the last one, not a length. Nothing else should go to `out_` between the
    // two calls.
    char* next = out_.Room(PutRoom(rest.size()) + 32);
    const std::string_view open = "<div class=\"text\">";
    std::memcpy(next, open.data(), open.size());
    next = PutHtml(rest, next + open.size());
    const std::string_view close = "</div>\n";
    std::memcpy(next, close.data(), close.size());
    out_.Advance(next + close.size());
}

// A picture the export may take goes into the page itself, so that the page shows it wherever
// it is opened; metafiles, which browsers do not show, and pictures it may not take are named.
void THtmlExport::WritePicture(const TVMNote& item) {
    const std::string name = Utf8(TPictureItem::NameIn(item.Title()));
    // Must be read before `Take`, which gives an empty path both for a picture that is not there
    // and for one it may not use. Only a grown counter tells the first case from the second and
    // picks the message.
    const long long missing = pictures_.Missing();
    const std::string found = pictures_.Take(item);
    if (found.empty()) {
        out_.Append("<p class=\"missing\">" +
                    std::string(pictures_.Missing() > missing ? "Картинка не найдена: "
                                                              : "Картинка не показана: ") +
                    Attribute(name) + "</p>\n");
        return;
    }
    if (!TExportPictures::BrowserShows(found)) {
        out_.Append("<p class=\"missing\">Картинка в формате, который браузер не показывает: " +
                    Attribute(name) + "</p>\n");
        return;
    }
    const std::string bytes = ReadWholeFile(found);
    out_.Append("<figure><img src=\"data:" + TExportPictures::MimeType(found) + ";base64,");
    // `fromRawData` does not copy, so `bytes` has to live until `toBase64` has made its own array.
    // The encoded form is about a third longer: 3 bytes become 4 characters.
    const QByteArray base64 =
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64();
    out_.Append(std::string_view(base64.constData(), static_cast<std::size_t>(base64.size())));
    out_.Append("\" alt=\"" + Attribute(name) + "\"></figure>\n");
}
