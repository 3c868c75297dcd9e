#include "VM/TVMText.h"

#include <cstring>

#include "VM/TStoreHeap.h"

TVMText::~TVMText() {
    TStoreHeap::Free(block_);
}

std::string_view TVMText::LongView() const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(block_);
    std::size_t size = 0;
    int shift = 0;
    std::size_t used = 0;
    unsigned char byte = 0;
    do {
        byte = bytes[used++];
        size |= static_cast<std::size_t>(byte & 0x7F) << shift;
        shift += 7;
    } while ((byte & 0x80) != 0);
    return {block_ + used, size};
}

char* TVMText::Replace(std::size_t size) {
    char* old = block_;
    block_ = nullptr;
    TStoreHeap::Free(old);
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
