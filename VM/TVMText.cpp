#include "VM/TVMText.h"

#include <new>

#include "VM/TStoreHeap.h"

namespace {

// Reads the length before a text's bytes; returns it and sets `used` to the bytes it took.
std::size_t ReadLength(const char* start, std::size_t& used) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(start);
    std::size_t size = 0;
    int shift = 0;
    unsigned char byte = 0;
    used = 0;
    do {
        byte = bytes[used++];
        size |= static_cast<std::size_t>(byte & 0x7F) << shift;
        shift += 7;
    } while ((byte & 0x80) != 0);
    return size;
}

}  // namespace

std::size_t TVMText::WriteLength(char* start, std::size_t size) {
    std::size_t used = 0;
    while (size >= 0x80) {
        start[used++] = static_cast<char>(static_cast<unsigned char>(size | 0x80));
        size >>= 7;
    }
    start[used++] = static_cast<char>(size);
    return used;
}

TVMText::~TVMText() {
    if (word_[0] == 0) {
        TStoreHeap::FreeText(Block());
    }
}

std::size_t TVMText::BlockSizeAt(const char* block) {
    std::size_t used = 0;
    const std::size_t size = ReadLength(block, used);
    return used + size;
}

std::string_view TVMText::LongView(const char* start) {
    std::size_t used = 0;
    const std::size_t size = ReadLength(start, used);
    return {start + used, size};
}

std::size_t TVMText::FilledRoom(const char* start) {
    std::size_t used = 0;
    const std::size_t size = ReadLength(start, used);
    return (used + size + 7) / 8 * 8;
}

void TVMText::SetBlock(const char* block, std::size_t extra) {
    std::uint64_t word =
        reinterpret_cast<std::uintptr_t>(block) << 8 | static_cast<std::uint64_t>(extra / 8) << 56;
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    std::memcpy(word_, &word, sizeof word);
}

char* TVMText::NewBlock(std::size_t size) {
    const std::size_t used = LengthBytes(size);
    char* block = TStoreHeap::AllocateBytes(used + size);
    // The block's address must fit the six bytes the text keeps of it; user-space addresses
    // of the systems the program runs on take 47 or 48 bits.
    if ((reinterpret_cast<std::uintptr_t>(block) & ~AddressMask) != 0) {
        TStoreHeap::Free(block, used + size);
        throw std::bad_alloc();
    }
    WriteLength(block, size);
    return block;
}

char* TVMText::Replace(std::size_t size) {
    const std::size_t extra = Extra();
    const char* old = word_[0] == 0 ? Block() : nullptr;
    char* bytes = nullptr;
    if (size == 0) {
        SetBlock(nullptr, extra);
    } else if (RoomFor(size) == extra) {
        // The text fills the room as the one it had been given for did: it goes in place.
        bytes = reinterpret_cast<char*>(this) + WriteLength(reinterpret_cast<char*>(this), size);
    } else {
        char* block = NewBlock(size);
        SetBlock(block, extra);
        bytes = block + LengthBytes(size);
    }
    if (old != nullptr) {
        TStoreHeap::FreeText(old);
    }
    return bytes;
}

void TVMText::Assign(std::string_view text) {
    const std::size_t size = text.size();
    if (size != 0 && RoomFor(size) == Extra()) {
        // In place: the bytes go first, since `text` may lie where the length goes or in the
        // block that goes, then the length and then the old block is freed.
        const char* old = word_[0] == 0 ? Block() : nullptr;
        char* start = reinterpret_cast<char*>(this);
        std::memmove(start + LengthBytes(size), text.data(), size);
        WriteLength(start, size);
        TStoreHeap::FreeText(old);
        return;
    }
    if (size == 0) {
        Replace(0);
        return;
    }
    // The new block is filled before the old one goes, so that a view of this text may be
    // assigned to it.
    const std::size_t extra = Extra();
    char* block = NewBlock(size);
    std::memcpy(block + LengthBytes(size), text.data(), size);
    const char* old = word_[0] == 0 ? Block() : nullptr;
    SetBlock(block, extra);
    TStoreHeap::FreeText(old);
}
