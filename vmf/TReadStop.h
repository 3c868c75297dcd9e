#pragma once

#include <cstdint>
#include <string>

class TVMFolder;
class TVMNote;
class TVestamoorFile;

/// Which items of a failed read are whole. The store's reader keeps everything it made when a
/// read fails, the item it was reading at the time included; that item is always the last one
/// in the order of the file, and every item before it was read whole. Laying the tree out as
/// the file holds it (the 80-byte header, then each record: stamp, guarded length, text, and the
/// guarded counts between them) gives where the last item's own part of the record ends; it is
/// whole when that end lies within what was read and the file's guarded length of its text
/// matches the text it holds.
class TReadStop {
public:
    /// Looks at `file`, read from `path` until `stoppedAt`.
    TReadStop(const std::string& path, TVestamoorFile& file, std::int64_t stoppedAt);

    /// The item that was being read when reading stopped, or null when reading stopped after a
    /// whole item (at a count between records).
    TVMNote* Unfinished() const { return unfinished_; }

    /// The last item read whole, in the order of the file; null when not even the file's own
    /// folder was.
    TVMNote* LastWhole() const { return lastWhole_; }

    /// Whether the unfinished item is the file's own folder, whose title and stamp did not read.
    bool TopUnfinished() const { return unfinished_ == top_; }

    /// Deletes the unfinished item, unless it is the file's own folder, so that the tree holds
    /// only what was read whole.
    void DropUnfinished();

private:
    void Visit(TVMFolder* folder, std::int64_t& offset);
    void Lay(TVMNote* item, std::int64_t& offset);
    bool LengthMatches(std::int64_t start, const TVMNote& item) const;

    std::string path_;
    TVMNote* top_ = nullptr;
    TVMNote* last_ = nullptr;
    TVMNote* beforeLast_ = nullptr;
    std::int64_t lastStart_ = 0;
    std::int64_t lastEnd_ = 0;
    TVMNote* unfinished_ = nullptr;
    TVMNote* lastWhole_ = nullptr;
};
