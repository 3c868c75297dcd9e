/*
 * Copies written bytes into a buffer through the stream's write window and passes filled buffers
 * on in order. Every piece leaves through Pass, which hashes it if asked, counts it, and gives it
 * to the background write or keeps it for TakePieces. A stream with a write has to end in Finish,
 * otherwise the destructor abandons the write.
 */
#include "VMEdit/TPieceStream.h"

#include "VMEdit/TPiecePool.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

TPieceStream::TPieceStream(TFileWrite& write, bool hashed)
    : write_(&write), pool_(&write.Pool()), hashed_(hashed) {}

TPieceStream::TPieceStream(TPiecePool* pool) : pool_(pool) {}

TPieceStream::~TPieceStream() {
    if (!over_ && write_ != nullptr) {
        write_->Abandon("Stream write error");
    }
}

std::size_t TPieceStream::Read(void* /*buffer*/, std::size_t /*count*/) {
    return 0;
}

std::int64_t TPieceStream::Position() const {
    // The write window marks how far the piece is filled; 100 bytes into the second piece of
    // 1048576, the position is 1048676.
    const std::size_t filled =
        piece_.Bytes ? static_cast<std::size_t>(WriteNext() - piece_.Bytes.get()) : 0;
    return handedOn_ + static_cast<std::int64_t>(filled);
}

std::size_t TPieceStream::Write(const void* buffer, std::size_t count) {
    const char* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        // A full piece is replaced only when more bytes come, so one filled exactly to its end
        // stays here until the next Write or another HandOn.
        if (!piece_.Bytes || WriteNext() == WriteEnd()) {
            HandOn();
            TakeEmpty();
        }
        const std::size_t n =
            std::min(count - done, static_cast<std::size_t>(WriteEnd() - WriteNext()));
        std::memcpy(WriteNext(), in + done, n);
        SetWriteWindow(WriteNext() + n, WriteEnd());
        done += n;
    }
    return count;
}

void TPieceStream::HandOn() {
    if (piece_.Bytes) {
        // While the piece is being filled only the window moves, so its size has to be set here.
        piece_.Size = static_cast<std::size_t>(WriteNext() - piece_.Bytes.get());
        if (piece_.Size > 0) {
            Pass(std::move(piece_));
        }
    }
    // Frees a piece that held nothing, and clears the sizes a moved one leaves behind.
    piece_ = {};
    SetWriteWindow(nullptr, nullptr);
}

void TPieceStream::TakeEmpty() {
    if (pool_ != nullptr) {
        piece_ = pool_->Take();
    }
    if (!piece_.Bytes) {
        piece_.Bytes = std::make_unique_for_overwrite<char[]>(PieceSize);
        piece_.Capacity = PieceSize;
    }
    piece_.Size = 0;
    SetWriteWindow(piece_.Bytes.get(), piece_.Bytes.get() + piece_.Capacity);
}

void TPieceStream::Finish() {
    HandOn();
    over_ = true;
    if (write_ != nullptr) {
        write_->Finish();
    }
}

void TPieceStream::Abandon(const std::string& message) {
    SetWriteWindow(nullptr, nullptr);
    over_ = true;
    if (write_ != nullptr) {
        write_->Abandon(message);
    }
}

void TPieceStream::Append(std::vector<TFileWrite::TPiece> pieces) {
    // The piece begun here goes first, or the appended bytes would land ahead of bytes written
    // earlier.
    HandOn();
    for (TFileWrite::TPiece& piece : pieces) {
        Pass(std::move(piece));
    }
}

void TPieceStream::Pass(TFileWrite::TPiece piece) {
    // Hashed before the move below gives the buffer away.
    if (hashed_) {
        hash_.Add(piece.Bytes.get(), piece.Size);
    }
    handedOn_ += static_cast<std::int64_t>(piece.Size);
    if (write_ != nullptr) {
        write_->Add(std::move(piece));
    } else {
        kept_.push_back(std::move(piece));
    }
}

std::vector<TFileWrite::TPiece> TPieceStream::TakePieces() {
    HandOn();
    return std::exchange(kept_, {});
}

std::uint64_t TPieceStream::Hash() {
    // The piece being filled is hashed up to here without being handed on.
    TByteHash hash = hash_;
    // Added to the copy only, so these bytes are not counted twice when Pass hashes the whole
    // piece later.
    if (piece_.Bytes) {
        hash.Add(piece_.Bytes.get(), static_cast<std::size_t>(WriteNext() - piece_.Bytes.get()));
    }
    return hash.Value();
}
