#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Turns UTF-8 text into the Windows-1251 bytes the store holds, after putting it in composed
/// form (NFC). A character the code page has no byte for, and a byte that is not part of valid
/// UTF-8, is either refused (collected, so that the caller can name it) or, when replacing,
/// written as "?" and counted.
class TWindows1251Encoder {
public:
    /// One thing the encoder refused, where it first stood.
    struct TRefusal {
        enum class TKind { NotInCodePage, Surrogate, NotUtf8 };
        TKind Kind = TKind::NotUtf8;
        /// The character, the surrogate or the byte.
        char32_t Code = 0;
        /// The character's own UTF-8 bytes, for `NotInCodePage`.
        std::string Character;
        /// Its offset in the composed text.
        std::size_t At = 0;

        /// The sentence `TakeRefused` gives for it.
        std::string Sentence() const;
    };

    explicit TWindows1251Encoder(bool replace);

    /// The bytes of `utf8`. Refused characters are left out of the result and collected.
    std::string Encode(std::string_view utf8);

    /// What was refused since the last call, each kind once, in the order first met, as a
    /// sentence with the offset in the text where it first stood: "中 (U+4E2D) at byte 5 has no
    /// place in Windows-1251", "a lone surrogate U+D800 at byte 0 is no character", "byte 0xE9
    /// at byte 3 is no UTF-8".
    std::vector<std::string> TakeRefused();

    /// The same refusals as `TakeRefused`, as they are, for callers that tell of them in their
    /// own words or places.
    std::vector<TRefusal> TakeRefusals();

    /// `utf8` in composed form (NFC), as `Encode` takes it; the text itself when it is invalid
    /// or holds nothing to compose.
    static std::string Composed(std::string_view utf8);

    /// Whether `utf8` is valid UTF-8 throughout.
    static bool IsValid(std::string_view utf8);

    /// How many characters were replaced by "?" so far.
    std::int64_t Replaced() const { return replaced_; }

private:
    void Refuse(TRefusal refusal);

    bool replace_;
    std::vector<TRefusal> refused_;
    std::vector<std::string> seen_;
    std::int64_t replaced_ = 0;
};
