/*
 * Saves a tree of folders through QDataStream and rebuilds it as TPeerFolder and TPeerNote
 * objects. Write and Load both recurse from the root, so WriteFolder and ReadFolder must handle
 * the same fields in the same order. A stream error is not thrown where it happens: the status
 * keeps it until the top-level call turns it into an exception.
 */
#include "bench/TDataStreamPeer.h"

#include <QDataStream>
#include <QFile>

#include <stdexcept>

#include "VM/TVMFolder.h"

namespace {

// Both directions pass through here, because a file reads back correctly only under the version
// and byte order it was written with.
QDataStream& Prepared(QDataStream& stream) {
    stream.setVersion(QDataStream::Qt_6_0);
    stream.setByteOrder(QDataStream::LittleEndian);
    return stream;
}

void WriteFolder(QDataStream& out, const TVMFolder& folder) {
    // The array wraps the item's text without copying it, so it must not be kept beyond the write.
    const auto bytes = [](const TVMNote& item) {
        return QByteArray::fromRawData(item.Text().data(),
                                       static_cast<qsizetype>(item.Text().size()));
    };
    out << folder.Stamp() << bytes(folder) << static_cast<quint32>(folder.NoteCount());
    for (int i = 0; i < folder.NoteCount(); ++i) {
        const TVMNote& note = *folder.Notes(i);
        out << note.Stamp() << bytes(note);
    }
    out << static_cast<quint32>(folder.FolderCount());
    for (int i = 0; i < folder.FolderCount(); ++i) {
        WriteFolder(out, *folder.Folders(i));
    }
}

void ReadFolder(QDataStream& in, TPeerFolder& folder) {
    quint32 notes = 0;
    in >> folder.Stamp >> folder.Text >> notes;
    // A damaged count can claim up to 4,294,967,295 notes; the status test ends the loop after the
    // first failed read.
    for (quint32 i = 0; i < notes && in.status() == QDataStream::Ok; ++i) {
        auto note = std::make_unique<TPeerNote>();
        note->Parent = &folder;
        in >> note->Stamp >> note->Text;
        folder.Notes.push_back(std::move(note));
    }
    quint32 folders = 0;
    in >> folders;
    for (quint32 i = 0; i < folders && in.status() == QDataStream::Ok; ++i) {
        auto sub = std::make_unique<TPeerFolder>();
        sub->Parent = &folder;
        ReadFolder(in, *sub);
        folder.Folders.push_back(std::move(sub));
    }
}

}  // namespace

void TDataStreamPeer::Write(const TVMFolder& folder, const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw std::runtime_error("cannot write " + path);
    }
    QDataStream out(&file);
    WriteFolder(Prepared(out), folder);
    // QFile buffers its writes, so a full disk may show only at the flush.
    if (out.status() != QDataStream::Ok || !file.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::unique_ptr<TPeerFolder> TDataStreamPeer::Load(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path);
    }
    QDataStream in(&file);
    auto root = std::make_unique<TPeerFolder>();
    ReadFolder(Prepared(in), *root);
    if (in.status() != QDataStream::Ok) {
        throw std::runtime_error("a damaged file: " + path);
    }
    return root;
}
