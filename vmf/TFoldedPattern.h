#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

class TTextFolding;

/// One word to look for in texts without regard to case, as `TTextFolding` folds bytes. The
/// search skips along the text by the last byte under the word (Boyer-Moore-Horspool), so that
/// most bytes of a long text are never looked at.
class TFoldedPattern {
public:
    /// The word as Windows-1251 bytes.
    TFoldedPattern(std::string_view word, const TTextFolding& folding);

    /// The offset of the first match in `text`, or `std::string_view::npos`. An empty word
    /// matches at 0.
    std::size_t FindIn(std::string_view text) const;

    std::size_t Length() const { return folded_.size(); }

private:
    std::string folded_;
    const std::array<unsigned char, 256>* fold_;
    std::array<std::size_t, 256> shift_{};
};
