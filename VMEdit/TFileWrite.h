#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "VMEdit/TDiskSignature.h"

class TPiecePool;

/// One file that the background writer (`TBackgroundWriter`) writes, shared between the thread
/// that makes its bytes and the one that writes them. The bytes arrive in pieces while they are
/// still being made; the writer gives the pieces it has written back to the writer's pool, for
/// the maker to fill again. When the write is over, it says what became of it.
///
/// The file is written through the atomic save, and only while the disk still shows it as
/// `Expected`: a file that another program wrote, replaced, made or removed since is left as it
/// is, and the write ends as a conflict.
class TFileWrite {
public:
    enum TState {
        /// Not over yet.
        wsPending,
        /// The file holds the new bytes.
        wsWritten,
        /// The disk no longer showed the file as expected; nothing was written.
        wsConflict,
        /// The write failed (`Message` says why) or the bytes could not be made; the file is as
        /// it was.
        wsFailed,
    };

    /// A run of bytes: `Size` of them used, room for `Capacity`.
    struct TPiece {
        std::unique_ptr<char[]> Bytes;
        std::size_t Size = 0;
        std::size_t Capacity = 0;
    };

    /// A write whose pieces come from and go back to `pool`.
    TFileWrite(std::string fileName, TDiskSignature expected, TPiecePool& pool);

    const std::string& FileName() const { return fileName_; }
    const TDiskSignature& Expected() const { return expected_; }

    // The maker's side.

    /// Hands over the next run of bytes.
    void Add(TPiece piece);
    /// Every byte is in: the file may be put in place.
    void Finish();
    /// The bytes could not all be made, for `message`: nothing is written.
    void Abandon(const std::string& message);
    /// A piece to fill from the pool, or one without memory when there is none.
    TPiece TakeSpare();
    /// The pool the pieces come from.
    TPiecePool& Pool() const { return pool_; }

    // The writer's side.

    /// Waits for the next piece and takes it; false once every piece was taken and the maker
    /// finished or abandoned the write.
    bool NextPiece(TPiece& piece);
    /// Gives a written piece back to the pool.
    void GiveBack(TPiece piece);
    /// Whether the maker abandoned the write, and why.
    bool Abandoned(std::string& message) const;
    /// Ends the write: what became of it, why it failed, and the file's signature: once it was
    /// written, or for a conflict as the disk showed it.
    void Done(TState state, const std::string& message, const TDiskSignature& written);

    // Either side, once the write is over.

    TState State() const;
    bool IsDone() const { return State() != wsPending; }
    std::string Message() const;
    TDiskSignature Written() const;
    /// Waits until the write is over.
    void Wait() const;

private:
    const std::string fileName_;
    const TDiskSignature expected_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    TPiecePool& pool_;
    std::deque<TPiece> pieces_;
    bool finished_ = false;
    bool abandoned_ = false;
    std::string abandonMessage_;
    TState state_ = wsPending;
    std::string message_;
    TDiskSignature written_;
};
