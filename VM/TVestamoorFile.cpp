/*
 * Ties a folder to a store file that starts with a fixed header of magic bytes and item count,
 * followed by the folder record. Open and Load bring content in through LoadFromFile and
 * LoadFromStream; Save goes out through SaveToFile and SaveToStream. The loaded_ flag steers both
 * ways: Load does nothing when it is set, Save does nothing when it is clear, and CountStandIn
 * uses it to choose the header count.
 */
#include "VM/TVestamoorFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "VM/EVMFLoadError.h"
#include "VM/VMStream.h"
#include "platform/FileSystem.h"
#include "platform/TAtomicFileStream.h"
#include "platform/TFileStream.h"

bool LoadOnOpen = true;
std::string DataDir;

namespace {

// "Vestamoor File " and a zero byte.
constexpr std::string_view Magic{"Vestamoor File \0", 16};

// The characters that file names cannot hold on the platforms the store files come from.
constexpr std::string_view ReplacedInNames{"\\/:*?\"<>| \0", 11};

}  // namespace

TVestamoorFile::TVestamoorFile(TVMFolder* parent) : TVMFolder(parent) {}

void TVestamoorFile::SetFileName(const std::string& fileName) {
    if (fileName != fileName_) {
        fileName_ = fileName;
    }
}

void TVestamoorFile::Open(const std::string& fileName) {
    Clear();
    SetFileName(fileName);
    headerCount_ = 0;
    // Must be cleared before Load, which returns at once while the flag is set; if the read
    // throws, the folder stays unloaded.
    loaded_ = false;
    if (LoadOnOpen) {
        Load();
        return;
    }
    // Header-first: the flag stays false, so a later Load opens the file again and reads it from
    // the start.
    TFileStream stream(fileName_, TFileStream::fmOpenRead);
    ReadHeader(stream);
    ReadNotePart(stream);
}

void TVestamoorFile::Load() {
    if (!loaded_) {
        LoadFromFile(fileName_);
    }
}

void TVestamoorFile::Save() {
    // An unloaded folder opened header-first has only its header count, title and stamp in memory;
    // writing it would replace the file's content with an empty folder.
    if (!loaded_ || !IsModified()) {
        return;
    }
    if (fileName_.empty()) {
        MakeFileName();
    }
    SaveToFile(fileName_);
}

void TVestamoorFile::LoadFromFile(const std::string& fileName) {
    TFileStream stream(fileName, TFileStream::fmOpenRead);
    LoadFromStream(stream);
    loaded_ = true;
}

void TVestamoorFile::SaveToFile(const std::string& fileName) {
    CheckNesting();
    TAtomicFileStream stream(fileName);
    try {
        SaveToStream(stream);
        stream.Commit();
    } catch (...) {
        // The file was not replaced, but the folders written before the failure have cleared
        // their flags, a changed sub-folder among them: the folder must still count as
        // modified so that a later save writes it again.
        SetModified(true);
        throw;
    }
}

void TVestamoorFile::MakeFileName() {
    MakeFileName([](const std::string&) { return false; });
}

void TVestamoorFile::MakeFileName(const std::function<bool(const std::string&)>& taken) {
    std::string base(Title());
    if (base.empty()) {
        base = "VMData";
    }
    std::replace_if(
        base.begin(), base.end(),
        [](char c) { return ReplacedInNames.find(c) != std::string_view::npos; }, '_');
    base = DataDir + "/" + base;
    std::string name = base + ".VMF";
    // Numbering starts at 2: the title "My notes" gives "My_notes.VMF", then "My_notes2.VMF",
    // "My_notes3.VMF" and so on, until a name is neither on the disk nor claimed by taken.
    for (int n = 2; FileExists(name) || taken(name); ++n) {
        name = base + std::to_string(n) + ".VMF";
    }
    SetFileName(name);
}

std::optional<int> TVestamoorFile::CountStandIn() const {
    if (loaded_) {
        return std::nullopt;
    }
    return headerCount_;
}

void TVestamoorFile::LoadFromStream(TStream& stream) {
    ReadHeader(stream);
    TVMFolder::LoadFromStream(stream);
}

void TVestamoorFile::SaveToStream(TStream& stream) {
    CheckNesting();
    SaveHeader(stream);
    SaveRecord(stream);
}

void TVestamoorFile::SaveHead(TStream& stream) {
    CheckNesting();
    SaveHeader(stream);
    SaveRecordHead(stream);
}

void TVestamoorFile::SaveHeader(TStream& stream) const {
    std::array<unsigned char, HeaderSize> header{};
    std::memcpy(header.data(), Magic.data(), Magic.size());
    // The count follows the 16 magic bytes; what is left of the 80 bytes stays zero from the
    // initialiser.
    EncodeInt32(TotalCount(), header.data() + Magic.size());
    stream.WriteBuffer(header.data(), header.size());
}

int TVestamoorFile::ReadHeader(TStream& stream) {
    std::array<unsigned char, HeaderSize> header{};
    stream.ReadBuffer(header.data(), header.size());
    // Checked before the count is stored, so a foreign file leaves headerCount_ as it was.
    if (std::memcmp(header.data(), Magic.data(), Magic.size()) != 0) {
        throw EVMFLoadError();
    }
    headerCount_ = DecodeInt32(header.data() + Magic.size());
    return headerCount_;
}

void TVestamoorFile::SetLoaded(bool loaded) {
    if (loaded != loaded_) {
        loaded_ = loaded;
    }
}
