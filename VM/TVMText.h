#pragma once

#include <cstddef>
#include <string_view>

/// The text of an item in one block of the store heap: its length as a variable-length number
/// (one byte below 128, two below 16,384), then its bytes. An empty text holds no block, so
/// the whole text costs one pointer in the item and one or two bytes beside the text itself.
class TVMText {
public:
    TVMText() = default;
    ~TVMText();
    TVMText(const TVMText&) = delete;
    TVMText& operator=(const TVMText&) = delete;

    std::string_view View() const {
        if (block_ == nullptr) {
            return {};
        }
        const auto first = static_cast<unsigned char>(block_[0]);
        if (first < 0x80) {
            return {block_ + 1, first};
        }
        return LongView();
    }

    /// Asks the processor to fetch the text's block without waiting for it.
    void Fetch() const { __builtin_prefetch(block_); }

    /// Replaces the text; `text` may be a view of this one.
    void Assign(std::string_view text);

    /// Replaces the text with `size` bytes whose values are not set, and returns where they
    /// go, so that a reader can put the bytes there in one step.
    char* Replace(std::size_t size);

    /// The size of a text's block in the store heap: its length and its bytes.
    static std::size_t BlockSizeAt(const char* block);

private:
    std::string_view LongView() const;

    char* block_ = nullptr;
};
