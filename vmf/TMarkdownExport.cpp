#include "vmf/TMarkdownExport.h"

#include <QByteArray>
#include <QUrl>

#include <filesystem>

#include "VM/TPictureItem.h"
#include "VM/TVestamoorFile.h"
#include "platform/Exception.h"
#include "platform/TFileStream.h"
#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/IsoStamp.h"
#include "vmf/TConsole.h"
#include "vmf/TFileNamer.h"
#include "vmf/TFrontMatter.h"
#include "vmf/TMarkdownText.h"
#include "vmf/TProgress.h"
#include "vmf/TStoreFile.h"
#include "vmf/Utf8Text.h"

namespace {

constexpr long long ProgressEvery = 1024;

std::string Base64(std::string_view bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64().toStdString();
}

// A link to a file name: every character a Markdown link or a URL would read otherwise
// percent-encoded.
std::string Link(const std::string& name) {
    return QUrl::toPercentEncoding(QString::fromStdString(name), "/").toStdString();
}

// The text of an image's brackets: no line breaks, and no bracket that would end it.
std::string AltText(const std::string& name) {
    std::string alt;
    for (const char c : name) {
        if (c == '[' || c == ']' || c == '\\') {
            alt += '\\';
        }
        alt += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return alt;
}

std::string FolderOf(const std::string& path) {
    return std::filesystem::absolute(path).parent_path().string();
}

void MakeFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directory(path, error);
    if (error) {
        throw EToolError(ExitUsage, path, "cannot make the folder: " + error.message());
    }
}

}  // namespace

TMarkdownExport::TMarkdownExport(TConsole& console, TProgress& progress)
    : console_(console), progress_(progress) {}

void TMarkdownExport::Write(const std::vector<TStoreFile>& files, const std::string& folder) {
    long long total = 0;
    for (const TStoreFile& file : files) {
        total += 1 + file.Folder().TotalCount();
    }
    progress_.Start("writing Markdown", total);
    TFileNamer names;
    for (const TStoreFile& file : files) {
        std::string dir = folder;
        if (files.size() > 1) {
            const std::string name = file.Name();
            dir = folder + "/" + names.Take(name.substr(0, name.rfind('.')), "");
            MakeFolder(dir);
        }
        storeFolder_ = FolderOf(file.Path());
        WriteFolder(file.Folder(), dir, {file.IsTrash() ? "trash" : "file", 0, file.Name()});
    }
    progress_.Finish();
    if (missingPictures_ == 1) {
        console_.Message(folder,
                         "1 picture that a picture note names was not found; the note "
                         "links to the name it gives");
    } else if (missingPictures_ > 1) {
        console_.Message(folder, std::to_string(missingPictures_) +
                                     " pictures that picture notes name were not found; "
                                     "those notes link to the names they give");
    }
}

// Writes the folder's index file and everything below it.
void TMarkdownExport::WriteFolder(const TVMFolder& folder, const std::string& dir,
                                  const TPlace& place) {
    TFileNamer names;
    names.Reserve(IndexName);
    WriteText(dir + "/" + IndexName, FileText(folder, place, dir, names));
    const int folders = folder.FolderCount();
    for (int i = 0; i < folders; ++i) {
        const TVMFolder& child = *folder.Folders(i);
        const std::string childDir = dir + "/" + names.Take(Utf8(child.Title()), "");
        MakeFolder(childDir);
        WriteFolder(child, childDir, {"folder", i + 1, ""});
    }
    for (int i = 0; i < folder.NoteCount(); ++i) {
        WriteNote(*folder.Notes(i), folders + i + 1, dir, names);
    }
}

void TMarkdownExport::WriteNote(const TVMNote& note, int position, const std::string& dir,
                                TFileNamer& names) {
    const std::string path = dir + "/" + names.Take(Utf8(note.Title()), ".md");
    WriteText(path, FileText(note, {"note", position, ""}, dir, names));
}

// The whole file of `item`: its front matter and its body.
std::string TMarkdownExport::FileText(const TVMNote& item, const TPlace& place,
                                      const std::string& dir, TFileNamer& names) {
    const std::string_view text = item.Text();
    const std::string_view title = item.Title();
    TFrontMatter matter;
    matter.SetQuoted("title", Utf8(title));
    matter.SetPlain("date", IsoStamp(item.Stamp()));
    if (place.Position > 0) {
        matter.SetPlain("position", std::to_string(place.Position));
    }
    matter.SetPlain("kind", place.Kind);
    if (!place.File.empty()) {
        matter.SetQuoted("file", place.File);
    }
    std::string imageLine;
    if (TPictureItem::IsPicture(title)) {
        const std::string name = Utf8(TPictureItem::NameIn(title));
        matter.SetQuoted("picture", name);
        imageLine = ImageLine(name, dir, names);
    }
    if (!TMarkdownText::RoundTrips(text, imageLine)) {
        matter.SetPlain("bytes", Base64(text));
    }
    Count();
    return matter.Text() + TMarkdownText::Body(text, imageLine);
}

// The image of a picture note: the picture copied beside the note's file when it is found,
// else a link to the name the note gives.
std::string TMarkdownExport::ImageLine(const std::string& name, const std::string& dir,
                                       TFileNamer& names) {
    const std::string found = TPictureItem::Find(name, storeFolder_);
    if (found.empty()) {
        ++missingPictures_;
        return "![" + AltText(name) + "](" + Link(name) + ")";
    }
    const std::filesystem::path source(found);
    const std::string copy = names.Take(source.stem().string(), source.extension().string());
    std::error_code error;
    std::filesystem::copy_file(source, dir + "/" + copy,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        throw EToolError(ExitUsage, dir + "/" + copy,
                         "cannot copy the picture " + found + ": " + error.message());
    }
    return "![" + AltText(source.filename().string()) + "](" + Link(copy) + ")";
}

void TMarkdownExport::WriteText(const std::string& path, const std::string& text) {
    try {
        TFileStream stream(path, TFileStream::fmCreate);
        stream.WriteBuffer(text.data(), text.size());
        stream.Flush();
    } catch (const Exception& e) {
        throw EToolError(ExitUsage, path, e.Message());
    }
}

void TMarkdownExport::Count() {
    if (++written_ % ProgressEvery == 0) {
        progress_.Update(written_);
    }
}
