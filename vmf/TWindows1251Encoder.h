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
    explicit TWindows1251Encoder(bool replace);

    /// The bytes of `utf8`. Refused characters are left out of the result and collected.
    std::string Encode(std::string_view utf8);

    /// What was refused since the last call, each kind once, in the order first met, as a
    /// sentence with the offset in the text where it first stood: "中 (U+4E2D) at byte 5 has no
    /// place in Windows-1251", "a lone surrogate U+D800 at byte 0 is no character", "byte 0xE9
    /// at byte 3 is no UTF-8".
    std::vector<std::string> TakeRefused();

    /// Whether `utf8` is valid UTF-8 throughout.
    static bool IsValid(std::string_view utf8);

    /// How many characters were replaced by "?" so far.
    std::int64_t Replaced() const { return replaced_; }

private:
    void Refuse(const std::string& kind, const std::string& sentence);

    bool replace_;
    std::vector<std::string> refused_;
    std::vector<std::string> seen_;
    std::int64_t replaced_ = 0;
};
