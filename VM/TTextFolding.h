#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

/// Maps each Windows-1251 byte to one byte that stands for all the bytes that the store's
/// comparison (`AnsiCompareText`: locale-aware, without regard to case) holds equal to it, so
/// that two texts of the same length compare equal byte for byte after folding exactly when
/// each pair of their characters does. "А" and "а" fold alike, and so do "Ё" and "ё"; "е" and
/// "ё" stay apart, as the comparison keeps them.
///
/// Bytes that the comparison ignores (control characters, the soft hyphen) and bytes that it
/// reads as several letters ("№", "…") fold to themselves: folding keeps the length of a text, so
/// that a match found in folded bytes lies at the same place in the text.
class TTextFolding {
public:
    using TCompare = std::function<int(std::string_view, std::string_view)>;

    /// The folding of the comparison `compare` (negative, 0 or positive, as `AnsiCompareText`).
    explicit TTextFolding(const TCompare& compare);

    /// The folding of the user's locale, made on the first call.
    static const TTextFolding& ForUserLocale();

    unsigned char Fold(unsigned char byte) const { return table_[byte]; }

    /// The table itself, for loops that fold many bytes.
    const std::array<unsigned char, 256>& Table() const { return table_; }

    /// `text` folded byte by byte.
    std::string Folded(std::string_view text) const;

    /// Folds every byte that folds as `b` does as `a` does, so that from then on the two
    /// letters, in both cases, are alike.
    void Join(unsigned char a, unsigned char b);

private:
    std::array<unsigned char, 256> table_{};
};
