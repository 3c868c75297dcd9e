/*
 * Sorts notes by the bytes of their texts through small entries, so that most of the work can stay
 * within one compact array. One pass builds the entries while it fetches notes further on, the
 * sort moves entries only, and a last pass turns their indexes back into note pointers.
 */
#include "bench/PrefixSort.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "VM/TVMNote.h"

namespace {

// Two 32-bit halves keep the alignment at four bytes; a single 64-bit field would usually pad the
// entry to sixteen.
struct TEntry {
    std::uint32_t headHigh;
    std::uint32_t headLow;
    std::uint32_t index;

    std::uint64_t Head() const { return std::uint64_t{headHigh} << 32 | headLow; }
};

// The first byte becomes the highest, so comparing numbers compares bytes in order; short texts
// are filled with zeros: "AB" gives 0x4142000000000000.
TEntry EntryOf(std::string_view text, std::uint32_t index) {
    unsigned char bytes[8] = {};
    std::memcpy(bytes, text.data(), std::min<std::size_t>(text.size(), 8));
    std::uint64_t head = 0;
    for (const unsigned char byte : bytes) {
        head = head << 8 | byte;
    }
    return TEntry{static_cast<std::uint32_t>(head >> 32), static_cast<std::uint32_t>(head), index};
}

}  // namespace

void SortByBytes(const std::vector<TVMNote*>& notes, TVMNote** out) {
    std::vector<TEntry> entries;
    entries.reserve(notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // The note is prefetched 32 places ahead, so that it is likely in the cache when its text
        // is fetched 16 turns later.
        if (i + 32 < notes.size()) {
            __builtin_prefetch(notes[i + 32]);
        }
        if (i + 16 < notes.size()) {
            notes[i + 16]->FetchText();
        }
        entries.push_back(EntryOf(notes[i]->Text(), static_cast<std::uint32_t>(i)));
    }
    std::sort(entries.begin(), entries.end(), [&notes](const TEntry& a, const TEntry& b) {
        if (a.Head() != b.Head()) {
            return a.Head() < b.Head();
        }
        // Equal heads do not mean equal texts, even below eight bytes: "A" and "A" followed by a
        // zero byte share one. Notes with equal texts come out in no fixed order.
        return notes[a.index]->Text() < notes[b.index]->Text();
    });
    // The caller provides room for as many pointers as there are notes.
    for (const TEntry& entry : entries) {
        *out++ = notes[entry.index];
    }
}
