/*
 * Turns a file from disk into the text of a note, choosing between picture and plain text by the
 * file's name. The constructor reads everything and settles the text, but writes nothing: a
 * picture's bytes and its free name beside the store file are kept until Copy writes them.
 * RemoveCopy takes that file away again, and as the bytes are kept, Copy can follow once more.
 * Failures are thrown as EVMFileNoteError with a message for the user; characters that cannot be
 * kept are only noted in unkept_.
 */
#include "VMEdit/TFileNote.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "VM/TPictureItem.h"
#include "VM/TVMFolder.h"
#include "VMEdit/EVMFileNoteError.h"
#include "platform/TTextFileDecoder.h"
#include "platform/TWindows1251Encoder.h"
#include "platform/Windows1251.h"

namespace {

// How many characters that cannot be kept a refusal names; the rest are counted.
constexpr std::size_t NamedProblems = 5;

std::string Quoted(const std::string& utf8) {
    return "«" + utf8 + "»";
}

std::string Lower(std::string text) {
    for (char& c : text) {
        // ASCII letters alone change, so the bytes of UTF-8 names pass through whole: 'A' is 65
        // and becomes 97.
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    return text;
}

// The whole of a regular file, read without waiting on one that is none (a pipe, a device).
std::string ReadWhole(const std::string& path, const std::string& shown) {
    const int handle = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) {
        throw EVMFileNoteError("Файл " + shown + " не открывается: " + std::strerror(errno) + ".");
    }
    struct stat info {};
    std::string bytes;
    std::string failure;
    // The open handle is examined, not the path, so the checks hold for the very file that is
    // read.
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        failure = shown + " — не обычный файл, его нельзя сделать записью.";
    } else if (info.st_size > TFileNote::MaxFileBytes) {
        failure = "Файл " + shown + " больше 256 МиБ; такой файл не загружается.";
    } else {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(handle, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            // A file that became shorter since fstat ends with a read of 0, where errno says
            // nothing, so the message then has no reason. Bytes added after fstat are not read.
            if (n <= 0) {
                failure = "Файл " + shown + " не читается" +
                          (n < 0 ? std::string(": ") + std::strerror(errno) : std::string()) + ".";
                break;
            }
            done += static_cast<std::size_t>(n);
        }
    }
    ::close(handle);
    // Thrown after the close, so that a failed read leaves no handle open.
    if (!failure.empty()) {
        throw EVMFileNoteError(failure);
    }
    return bytes;
}

// Whether the first bytes are those of the kind the extension names, so that a file named
// like a picture but holding something else is not made a picture note that shows nothing.
bool BytesAreOfKind(const std::string& bytes, const std::string& extension) {
    auto at = [&](std::size_t offset, std::string_view mark) {
        return bytes.size() >= offset + mark.size() &&
               bytes.compare(offset, mark.size(), mark) == 0;
    };
    using namespace std::string_view_literals;
    if (extension == ".bmp") {
        return at(0, "BM");
    }
    if (extension == ".ico") {
        // The sv suffix keeps the zero bytes; as a plain literal the mark would end at the first
        // of them and match anything.
        return at(0, "\0\0\1\0"sv);
    }
    if (extension == ".jpg" || extension == ".jpeg") {
        return at(0, "\xFF\xD8\xFF");
    }
    if (extension == ".wmf") {
        return at(0, "\xD7\xCD\xC6\x9A") || at(0, "\1\0\x09\0"sv) || at(0, "\2\0\x09\0"sv);
    }
    // Reached for every extension not named above. The second mark lies at bytes 40 to 43, so a
    // file shorter than 44 bytes fails.
    return at(0, "\1\0\0\0"sv) && at(40, " EMF");
}

// The file's name as a picture note names it: Windows-1251 bytes without separators, control
// characters or a leading dot, every character the code page lacks as "_".
std::string SafeName(const QString& name) {
    TWindows1251Encoder encoder(false);
    std::string safe;
    for (const QChar c : name) {
        // Bad characters at the start are dropped and later ones become "_": "..a/b.jpg" gives
        // "a_b.jpg". The result can be empty.
        const bool bad = c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F ||
                         c.isSurrogate() || (safe.empty() && (c == u'.' || c == u' '));
        const std::string byte = bad ? std::string() : encoder.Encode(QString(c).toStdString());
        if (!encoder.TakeRefusals().empty() || (bad && !safe.empty())) {
            safe += '_';
        } else {
            safe += byte;
        }
    }
    return safe;
}

// The path of the file system for a name of the store.
std::string PathOf(const std::string& folder, const std::string& windows1251) {
    QString name;
    DecodeWindows1251(windows1251, name);
    return folder + "/" + QFile::encodeName(name).toStdString();
}

bool Taken(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a link that leads nowhere still takes the name.
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

std::string Described(const TTextFileDecoder::TProblem& problem) {
    char code[48];
    std::string what;
    if (problem.Kind == TTextFileDecoder::TProblem::TKind::NotInCodePage) {
        std::snprintf(code, sizeof code, " (U+%04X)", static_cast<unsigned>(problem.Code));
        // Three forms: a real character that the code page lacks, a code above 0xFF that is no
        // character, and a single byte, so code 0x98 reads "байт 0x98".
        what = Quoted(problem.Character) + code;
    } else if (problem.Code > 0xFF) {
        std::snprintf(code, sizeof code, "U+%04X, не знак", static_cast<unsigned>(problem.Code));
        what = code;
    } else {
        std::snprintf(code, sizeof code, "байт 0x%02X, не знак",
                      static_cast<unsigned>(problem.Code));
        what = code;
    }
    return what + " в строке " + std::to_string(problem.Line) + ", знак " +
           std::to_string(problem.Column);
}

}  // namespace

TFileNote::TFileNote(const std::string& path, const TVMFolder& target) : source_(path) {
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is the name.
    const QString name =
        QFile::decodeName(QByteArray::fromStdString(path.substr(path.rfind('/') + 1)));
    const std::string shown = Quoted(name.toStdString());
    bytes_ = ReadWhole(path, shown);
    if (TPictureItem::IsShownKind(path)) {
        ReadPicture(name.toStdString(), target);
        return;
    }
    TTextFileDecoder::TResult text = TTextFileDecoder::Decode(bytes_);
    // Text needs the raw bytes no longer; a picture keeps them for Copy.
    bytes_.clear();
    if (text.Binary) {
        throw EVMFileNoteError("Файл " + shown +
                               " — не текст (в нём есть нулевые байты) и не рисунок BMP, ICO, "
                               "JPEG, WMF или EMF; он не загружается.");
    }
    // This does not throw, so the note can still be made. With 7 problems, 5 are described and the
    // list ends in "и ещё 2".
    if (!text.Problems.empty()) {
        std::string list;
        for (std::size_t i = 0; i < text.Problems.size() && i < NamedProblems; ++i) {
            list += (i == 0 ? "" : "; ") + Described(text.Problems[i]);
        }
        if (text.Problems.size() > NamedProblems) {
            list += "; и ещё " + std::to_string(text.Problems.size() - NamedProblems);
        }
        unkept_ =
            "В файле " + shown + " есть знаки, которых нет в кодировке Windows-1251: " + list + ".";
    }
    text_ = std::move(text.Text);
    // With no CR in the text, find gives npos and the view covers all of it. When this line is
    // blank the file's name is put above it, so the note does not begin with an empty line.
    const std::string_view first = std::string_view(text_).substr(0, text_.find('\r'));
    if (first.find_first_not_of(" \t") == std::string_view::npos) {
        text_ = SafeName(name) + "\r\n" + text_;
    }
}

void TFileNote::ReadPicture(const std::string& utf8Name, const TVMFolder& target) {
    const QString name = QString::fromStdString(utf8Name);
    const std::string shown = Quoted(utf8Name);
    // Counts on IsShownKind having accepted the path, so there is an extension to find.
    const std::size_t dot = source_.rfind('.');
    const std::string extension = Lower(source_.substr(dot));
    if (!BytesAreOfKind(bytes_, extension)) {
        throw EVMFileNoteError("Файл " + shown + " назван как рисунок " + extension.substr(1) +
                               ", но внутри у него не такой рисунок; он не загружается.");
    }
    const std::string folder = TPictureItem::StoreFolderOf(target);
    if (folder.empty()) {
        QString title;
        DecodeWindows1251(target.Title(), title);
        throw EVMFileNoteError("Рисунок кладётся рядом с файлом хранилища, а папка «" +
                               title.toStdString() + "» не хранится ни в одном файле; рисунок " +
                               shown + " не загружается.");
    }
    std::string safe = SafeName(name);
    // For a file called ".jpg", SafeName drops the dot and leaves "jpg", so the name becomes
    // "picture.jpg".
    if (!TPictureItem::IsShownKind(safe)) {
        // Nothing but dots stood before the extension.
        safe = "picture" + extension;
    }
    const std::size_t safeDot = safe.rfind('.');
    const std::string stem =
        safeDot == 0 || safeDot == std::string::npos ? safe : safe.substr(0, safeDot);
    const std::string suffix = safe.substr(stem.size());
    // If "a.jpg" is taken, "a-2.jpg" is tried, then "a-3.jpg". The name is not reserved here; Copy
    // fails if another file takes it first.
    for (int n = 2; Taken(PathOf(folder, safe)); ++n) {
        safe = stem + "-" + std::to_string(n) + suffix;
    }
    copy_ = PathOf(folder, safe);
    // The note holds the name in the store's bytes, while copy_ holds the same name as the file
    // system spells it.
    text_ = "img " + safe;
}

TFileNote::~TFileNote() = default;

void TFileNote::Copy() {
    if (!IsPicture()) {
        return;
    }
    // O_EXCL makes the file new or fails, and O_NOFOLLOW refuses a link put in its place.
    const int handle =
        ::open(copy_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (handle < 0) {
        throw EVMFileNoteError("Рисунок не скопирован в " + Quoted(copy_) + ": " +
                               std::strerror(errno) + ".");
    }
    std::size_t done = 0;
    int error = 0;
    while (done < bytes_.size()) {
        const ssize_t n = ::write(handle, bytes_.data() + done, bytes_.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write that takes nothing sets no errno, so a full disk is reported.
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    struct stat info {};
    // Taken after the last write, so the size and change time that RemoveCopy compares are those
    // of the finished file.
    if (error == 0 && ::fstat(handle, &info) != 0) {
        error = errno;
    }
    // Close can report a write that failed late; an earlier error is kept, as it came first.
    if (::close(handle) != 0 && error == 0) {
        error = errno;
    }
    // A partial file is removed and copied_ stays false, so RemoveCopy has nothing to do.
    if (error != 0) {
        ::unlink(copy_.c_str());
        throw EVMFileNoteError("Рисунок не скопирован в " + Quoted(copy_) + ": " +
                               std::strerror(error) + ".");
    }
    copied_ = true;
    copyInfo_ = info;
}

void TFileNote::RemoveCopy() {
    if (!copied_) {
        return;
    }
    // Cleared first, so a second call does nothing.
    copied_ = false;
    // Only the file this object wrote goes; one that took its name since stays.
    struct stat info {};
    // An inode number can be used again after a file is deleted, so size and change time must
    // match too. A copy changed since then stays on the disk.
    if (::lstat(copy_.c_str(), &info) == 0 && info.st_dev == copyInfo_.st_dev &&
        info.st_ino == copyInfo_.st_ino && info.st_size == copyInfo_.st_size &&
        info.st_ctim.tv_sec == copyInfo_.st_ctim.tv_sec &&
        info.st_ctim.tv_nsec == copyInfo_.st_ctim.tv_nsec) {
        ::unlink(copy_.c_str());
    }
}
