#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

/// The text of an item: its length as a variable-length number (one byte below 128, two below
/// 16,384), then its bytes, kept where they fit best.
///
/// A text is kept in place when it fits the room it has: its own eight bytes, and, for an item
/// made with room for its text (a note read from a file), the bytes of the item's block that
/// follow it. A text that does not fit gets a block of the store heap of its own, and the eight
/// bytes point to it. So a note read from a file is one block holding its fields and its text,
/// with no pointer, and an empty text holds nothing.
///
/// The room stays the item's for as long as it lives: a later text that fills it as exactly as
/// the first (to the same multiple of eight bytes) goes in place, any other gets a block of its
/// own, and `Extra` always tells how many bytes of room the item's block has, so that the block
/// is freed at its size.
///
/// The eight bytes: a text in place starts there with its length, whose first byte is never
/// 0; otherwise the first byte is 0, the next six hold the address of the text's own block (or
/// 0 for an empty text) and the last the room in units of eight bytes.
class TVMText {
public:
    /// The most room a text may be given.
    static constexpr std::size_t MaxRoom = 255 * 8;

    TVMText() = default;
    ~TVMText();
    TVMText(const TVMText&) = delete;
    TVMText& operator=(const TVMText&) = delete;

    std::string_view View() const {
        const unsigned char first = word_[0];
        if (first != 0) {
            if (first < 0x80) {
                return {reinterpret_cast<const char*>(this) + 1, first};
            }
            return LongView(reinterpret_cast<const char*>(this));
        }
        const char* block = Block();
        if (block == nullptr) {
            return {};
        }
        const auto length = static_cast<unsigned char>(block[0]);
        if (length < 0x80) {
            return {block + 1, length};
        }
        return LongView(block);
    }

    /// Asks the processor to fetch the text's bytes without waiting for them.
    void Fetch() const {
        // Without a branch: g++ drops a prefetch that is made only on one side of one. A text
        // in place is fetched with the item.
        const char* own = Block();
        __builtin_prefetch(word_[0] != 0 ? reinterpret_cast<const char*>(this) : own);
    }

    /// Replaces the text; `text` may be a view of this one. Fails with std::bad_alloc, leaving
    /// the text as it was.
    void Assign(std::string_view text);

    /// Replaces the text with `size` bytes whose values are not set, and returns where they
    /// go, so that a reader can put the bytes there in one step.
    char* Replace(std::size_t size);

    /// Gives an empty text without room the `room` bytes (a multiple of eight up to `MaxRoom`)
    /// that follow it in its item's block.
    void GiveRoom(std::size_t room) { word_[7] = static_cast<unsigned char>(room / 8); }

    /// Puts a text of `size` bytes (at least one) in place in an empty text whose item's block
    /// has the room `RoomFor(size)` after it, and returns where its bytes go: the reading of a
    /// note, inline.
    char* PlaceInRoom(std::size_t size) {
        char* start = reinterpret_cast<char*>(this);
        if (size < 0x80) {
            start[0] = static_cast<char>(size);
            return start + 1;
        }
        return start + WriteLength(start, size);
    }

    /// The bytes of room past its own eight that the text has in its item's block.
    std::size_t Extra() const {
        if (word_[0] == 0) {
            return std::size_t{word_[7]} * 8;
        }
        return FilledRoom(reinterpret_cast<const char*>(this)) - sizeof word_;
    }

    /// The room past its own eight bytes in which a text of `size` bytes fits in place, as
    /// exactly as a text can fill it.
    static std::size_t RoomFor(std::size_t size) {
        const std::size_t filled = (LengthBytes(size) + size + 7) / 8 * 8;
        return filled > sizeof(word_) ? filled - sizeof(word_) : 0;
    }

    /// The size of a text's own block in the store heap: its length and its bytes.
    static std::size_t BlockSizeAt(const char* block);

private:
    static std::string_view LongView(const char* start);

    /// Writes the length `size` at `start`; returns the bytes it took.
    static std::size_t WriteLength(char* start, std::size_t size);

    static std::size_t LengthBytes(std::size_t size) {
        return size < 0x80 ? 1 : (static_cast<std::size_t>(std::bit_width(size)) + 6) / 7;
    }

    /// The room, its own eight bytes included, that the text in place at `start` fills.
    static std::size_t FilledRoom(const char* start);

    /// The text's own block, or null.
    const char* Block() const {
        std::uint64_t word = 0;
        std::memcpy(&word, word_, sizeof word);
        if constexpr (std::endian::native == std::endian::big) {
            word = __builtin_bswap64(word);
        }
        return reinterpret_cast<const char*>((word >> 8) & AddressMask);
    }

    void SetBlock(const char* block, std::size_t extra);

    /// A block of the store heap for a text of `size` bytes, its length written.
    static char* NewBlock(std::size_t size);

    static constexpr std::uint64_t AddressMask = (std::uint64_t{1} << 48) - 1;

    alignas(8) unsigned char word_[8] = {};
};
