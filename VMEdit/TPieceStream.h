#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "VMEdit/TByteHash.h"
#include "VMEdit/TFileWrite.h"
#include "platform/TStream.h"

/// A stream that writes into pieces of memory and hands each full one to a background write
/// (`TFileWrite`), so that the disk writes the start of a file while the rest is still being
/// made; or, without a write, keeps its pieces for the stream that hands them on later
/// (`Append`), for a part of a file made on another thread. It only writes; it reads nothing.
class TPieceStream : public TStream {
public:
    /// The length of a piece: large enough that the writer makes few system calls, small enough
    /// that it starts early.
    static constexpr std::size_t PieceSize = std::size_t{1} << 20;

    /// A stream into `write`; with `hashed`, it hashes what it writes (`Hash`).
    explicit TPieceStream(TFileWrite& write, bool hashed = false);

    /// A stream that keeps its pieces (`TakePieces`), taking them from `pool` when it has any.
    explicit TPieceStream(TPiecePool* pool = nullptr);

    /// Abandons the write unless `Finish` was called.
    ~TPieceStream() override;

    TPieceStream(const TPieceStream&) = delete;
    TPieceStream& operator=(const TPieceStream&) = delete;

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Size() const override { return Position(); }
    std::int64_t Position() const override;

    /// Hands the last piece on and lets the write put the file in place.
    void Finish();

    /// Hands the pieces of a stream that kept them on after what this one wrote so far.
    void Append(std::vector<TFileWrite::TPiece> pieces);

    /// The pieces a stream without a write made, the one being filled included.
    std::vector<TFileWrite::TPiece> TakePieces();

    /// Abandons the write for `message`: nothing is written.
    void Abandon(const std::string& message);

    /// Where the pieces come from: the write's pool, or the one given; null for none.
    TPiecePool* Pool() const { return pool_; }

    /// The `TByteHash` of every byte written so far; only for a hashed stream.
    std::uint64_t Hash();

private:
    /// Hands the piece being filled on, if it holds anything.
    void HandOn();
    /// Takes an empty piece to fill: one the writer gave back, or a new one.
    void TakeEmpty();
    /// Counts a full piece into the hash and the bytes handed on, and hands it to the write, or
    /// keeps it when there is none.
    void Pass(TFileWrite::TPiece piece);

    TFileWrite* write_ = nullptr;
    TPiecePool* pool_ = nullptr;
    std::vector<TFileWrite::TPiece> kept_;
    TFileWrite::TPiece piece_;
    std::int64_t handedOn_ = 0;
    bool hashed_ = false;
    TByteHash hash_;
    bool over_ = false;
};
