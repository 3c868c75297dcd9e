#include "vmf/TStoreFileRead.h"

#include <array>
#include <cstdio>

#include "VM/EVMFLoadError.h"
#include "VM/TVestamoorFile.h"
#include "platform/Exception.h"
#include "platform/FileSystem.h"
#include "vmf/TProgress.h"
#include "vmf/TProgressFileStream.h"

namespace {

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

TStoreFileRead::TStoreFileRead(const std::string& path, TProgress& progress)
    : path_(path), folder_(std::make_unique<TVestamoorFile>(nullptr)) {
    // The folder knows its file, as the window's folders do, so that the store's rules that
    // look beside the file (pictures) find the same files.
    folder_->SetFileName(path_);
    Read(progress);
}

TStoreFileRead::~TStoreFileRead() = default;
TStoreFileRead::TStoreFileRead(TStoreFileRead&&) noexcept = default;
TStoreFileRead& TStoreFileRead::operator=(TStoreFileRead&&) noexcept = default;

void TStoreFileRead::Read(TProgress& progress) {
    std::unique_ptr<TProgressFileStream> stream;
    try {
        stream = std::make_unique<TProgressFileStream>(path_, progress);
    } catch (const Exception& e) {
        error_ = e.Message();
        reason_ = e.Reason();
        return;
    }
    opened_ = true;
    fileSize_ = stream->Size();
    progress.Start("reading " + BaseName(path_), fileSize_);
    try {
        folder_->LoadFromStream(*stream);
    } catch (const EVMFLoadError& e) {
        error_ = e.Message();
        // Only the magic field fails the check right after the 80 bytes of the header: every
        // count lies behind the first stamp.
        magicDamaged_ = stream->Position() == TVestamoorFile::HeaderSize;
    } catch (const Exception& e) {
        error_ = e.Message();
    }
    stoppedAt_ = stream->Position();
    progress.Finish();
}

void TStoreFileRead::ReadRecordPastMagic(TProgress& progress) {
    folder_ = std::make_unique<TVestamoorFile>(nullptr);
    folder_->SetFileName(path_);
    error_.clear();
    readPastMagic_ = true;
    TProgressFileStream stream(path_, progress);
    progress.Start("reading " + BaseName(path_), fileSize_);
    try {
        std::array<char, TVestamoorFile::HeaderSize> header{};
        stream.ReadBuffer(header.data(), header.size());
        // The record alone, through the folder's own reader: the file's header check is what
        // failed.
        folder_->TVMFolder::LoadFromStream(stream);
    } catch (const Exception& e) {
        error_ = e.Message();
    }
    stoppedAt_ = stream.Position();
    progress.Finish();
}

std::string TStoreFileRead::StopDescription() const {
    char offset[64];
    std::snprintf(offset, sizeof offset, "reading stopped at byte %lld (0x%llX)",
                  static_cast<long long>(stoppedAt_), static_cast<unsigned long long>(stoppedAt_));
    std::string text = offset;
    // magicDamaged_ stays true after the second read, so readPastMagic_ must be tested too, or the
    // later stop would be blamed on the magic field.
    if (magicDamaged_ && !readPastMagic_) {
        text += ", after the header's magic field";
    } else if (stoppedAt_ == fileSize_) {
        text += ", the end of the file";
    }
    return text;
}

std::unique_ptr<TVestamoorFile> TStoreFileRead::TakeFolder() {
    return std::move(folder_);
}
