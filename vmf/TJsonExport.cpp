/*
 * Writes store files as one JSON document, straight into the output buffer without building a tree
 * first. WriteFile starts each store file, WriteFolder recurses through its children, and
 * WriteFields writes the fields that notes and folders share, leaving the object open for its
 * caller to close. Most bytes go through a reserve-and-advance scheme: Room gives a pointer to
 * enough space, the Put calls move it on, and Advance takes the end.
 */
#include "vmf/TJsonExport.h"

#include <QByteArray>

#include <cstring>

#include "VM/TPictureItem.h"
#include "VM/TVestamoorFile.h"
#include "vmf/IsoStamp.h"
#include "vmf/TOutBuffer.h"
#include "vmf/TProgress.h"
#include "vmf/TStoreFile.h"
#include "vmf/Utf8Text.h"

namespace {

// Items are indented by two spaces a level, files by four.
constexpr std::size_t FileIndent = 4;
constexpr std::size_t Step = 2;

// The progress line is asked to redraw once per this many items.
constexpr std::int64_t ProgressEvery = 4096;

// Checks no bounds: the caller must have reserved the space. It returns the position after the
// copy, so nested calls write from the innermost outwards.
char* Put(std::string_view bytes, char* next) {
    std::memcpy(next, bytes.data(), bytes.size());
    return next + bytes.size();
}

std::string Base64(std::string_view bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64().toStdString();
}

}  // namespace

TJsonExport::TJsonExport(TOutBuffer& out, TProgress& progress) : out_(out), progress_(progress) {}

void TJsonExport::Write(const std::vector<TStoreFile>& files) {
    std::int64_t total = 0;
    for (const TStoreFile& file : files) {
        // The extra 1 is the file's own folder, which passes through WriteFields and is counted
        // there like any other item.
        total += 1 + file.Folder().TotalCount();
    }
    progress_.Start("writing JSON", total);
    out_.Append("{\n  \"format\": \"vmf\",\n  \"version\": " + std::to_string(Version) +
                ",\n  \"files\": [\n");
    for (std::size_t i = 0; i < files.size(); ++i) {
        WriteFile(files[i], i + 1 == files.size());
    }
    out_.Append("  ]\n}\n");
    progress_.Finish();
}

void TJsonExport::WriteFile(const TStoreFile& file, bool last) {
    const TVestamoorFile& folder = file.Folder();
    // Ends in a comma and a space because WriteFields puts "kind" directly after it.
    const std::string extra = "\"file\": \"" + JsonStringOfUtf8(file.Name()) +
                              "\", \"headerCount\": " + std::to_string(folder.HeaderCount()) + ", ";
    WriteFolder(folder, file.IsTrash() ? "trash" : "file", FileIndent, extra);
    out_.Append(last ? "\n" : ",\n");
}

void TJsonExport::WriteFolder(const TVMFolder& folder, const char* kind, std::size_t indent,
                              const std::string& extra) {
    WriteFields(folder, kind, indent, extra);
    const int notes = folder.NoteCount();
    const int count = notes + folder.FolderCount();
    if (count == 0) {
        out_.Append(", \"children\": []}");
        return;
    }
    out_.Append(", \"children\": [\n");
    // One index runs over the notes and then the sub-folders, so a single test finds the last
    // child, which takes no comma. With 3 notes, index 3 is sub-folder 0.
    for (int i = 0; i < count; ++i) {
        if (i < notes) {
            WriteFields(*folder.Notes(i), "note", indent + Step, "");
            // WriteFields leaves the note's object open; WriteFolder closes its own.
            out_.Append("}");
        } else {
            WriteFolder(*folder.Folders(i - notes), "folder", indent + Step, "");
        }
        out_.Append(i + 1 == count ? "\n" : ",\n");
    }
    // Exactly the indent and the two closing brackets.
    char* next = out_.Room(indent + 2);
    std::memset(next, ' ', indent);
    out_.Advance(Put("]}", next + indent));
}

// Writes the item's object up to its last field, without the closing brace.
void TJsonExport::WriteFields(const TVMNote& item, const char* kind, std::size_t indent,
                              const std::string& extra) {
    const std::string_view text = item.Text();
    const std::string_view title = item.Title();
    // A text of exactly 65,536 bytes still takes the single reservation below.
    constexpr std::size_t Short = 1 << 16;
    if (text.size() > Short) {
        // A long text goes out in pieces, so that it needs no room of six times its length.
        char* next = out_.Room(indent + extra.size() + 64);
        std::memset(next, ' ', indent);
        next = Put(extra, Put("{", next + indent));
        next = Put("\"kind\": \"", next);
        // The space must be handed back before PutInPieces writes to the same buffer, and a new
        // pointer taken afterwards.
        out_.Advance(Put("\", \"title\": \"", Put(kind, next)));
        PutInPieces(title, out_, PutJsonString);
        next = Put("\", \"stamp\": \"", out_.Room(64));
        out_.Advance(Put("\", \"text\": \"", PutIsoStamp(item.Stamp(), next)));
        PutInPieces(text, out_, PutJsonString);
        out_.Append("\"");
    } else {
        // The 128 covers the fixed parts: braces, field names and quotes come to 55 bytes with the
        // longest kind, "folder", and the rest is for the stamp. Longer field names or kinds use
        // up this reserve.
        char* next =
            out_.Room(indent + extra.size() + PutRoom(title.size()) + PutRoom(text.size()) + 128);
        std::memset(next, ' ', indent);
        next += indent;
        next = Put("{", next);
        next = Put(extra, next);
        next = Put("\"kind\": \"", next);
        next = Put(kind, next);
        next = Put("\", \"title\": \"", next);
        next = PutJsonString(title, next);
        next = Put("\", \"stamp\": \"", next);
        next = PutIsoStamp(item.Stamp(), next);
        next = Put("\", \"text\": \"", next);
        next = PutJsonString(text, next);
        out_.Advance(Put("\"", next));
    }
    // The raw bytes are added only if some byte has no character, since the text field alone could
    // not give such a byte back.
    if (!EveryByteHasCharacter(text)) {
        out_.Append(", \"bytes\": \"" + Base64(text) + "\"");
    }
    if (TPictureItem::IsPicture(title)) {
        out_.Append(", \"picture\": \"");
        // Drops the first four bytes of the title: "img c:\pic\cat.jpg" leaves "c:\pic\cat.jpg".
        // The min keeps substr from throwing on a shorter title.
        PutInPieces(std::string_view(title).substr(std::min<std::size_t>(4, title.size())), out_,
                    PutJsonString);
        out_.Append("\"");
    }
    CountOne();
}

void TJsonExport::CountOne() {
    // After 8,200 items there have been two updates, at 4096 and 8192; the remainder is left to
    // Finish in Write.
    if (++written_ % ProgressEvery == 0) {
        progress_.Update(written_);
    }
}
