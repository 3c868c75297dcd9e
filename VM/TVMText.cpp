#include "VM/TVMText.h"

#include <cstring>

#include "VM/TStoreHeap.h"

TVMText::~TVMText() {
    TStoreHeap::FreeText(block_);
}

namespace {

// Reads the length before a text's bytes; returns it and sets `used` to the bytes it took.
std::size_t ReadLength(const char* block, std::size_t& used) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(block);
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

std::size_t TVMText::BlockSizeAt(const char* block) {
    std::size_t used = 0;
    const std::size_t size = ReadLength(block, used);
    return used + size;
}

std::string_view TVMText::LongView() const {
    std::size_t used = 0;
    const std::size_t size = ReadLength(block_, used);
    return {block_ + used, size};
}

char* TVMText::Replace(std::size_t size) {
    if (block_ != nullptr) {
        TStoreHeap::FreeText(block_);
        block_ = nullptr;
    }
    if (size == 0) {
        return nullptr;
    }
    unsigned char length[10];
    std::size_t used = 0;
    std::size_t rest = size;
    while (rest >= 0x80) {
        length[used++] = static_cast<unsigned char>(rest | 0x80);
        rest >>= 7;
    }
    length[used++] = static_cast<unsigned char>(rest);
    block_ = TStoreHeap::AllocateBytes(used + size);
    std::memcpy(block_, length, used);
    return block_ + used;
}

void TVMText::Assign(std::string_view text) {
    // The new block is filled before the old one goes, so that a view of this text may be
    // assigned to it.
    TVMText made;
    char* bytes = made.Replace(text.size());
    if (!text.empty()) {
        std::memcpy(bytes, text.data(), text.size());
    }
    std::swap(block_, made.block_);
}
