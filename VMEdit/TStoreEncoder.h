#pragma once

class TPieceStream;
class TVestamoorFile;

/// Makes the bytes of a store file, header and record, for a background write. The tree must
/// not change meanwhile, so the caller waits; to keep that wait short, a large file's
/// sub-folders are cut into many runs, which threads of their own make side by side, each
/// into pieces kept for it, while the caller hands each run on in the order of the file as
/// soon as it is made, so that the writer starts early and always has the next run ready.
class TStoreEncoder {
public:
    /// The number of items from which a file is made on several threads.
    static constexpr int ParallelFrom = 100'000;
    /// The most threads one file is made on, beside the caller.
    static constexpr unsigned MostThreads = 8;
    /// The runs for each thread.
    static constexpr int RunsPerThread = 4;

    /// Writes `file` into `stream`; fails as `TVestamoorFile::SaveToStream` fails.
    static void Encode(TVestamoorFile& file, TPieceStream& stream);
};
