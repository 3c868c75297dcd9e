#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Turns UTF-8 text into the Windows-1251 bytes the store holds. A character the code page has
/// no byte for, and a byte that is not part of valid UTF-8, is either refused (collected, so
/// that the caller can name it) or, when replacing, written as "?" and counted.
class TWindows1251Encoder {
public:
    explicit TWindows1251Encoder(bool replace);

    /// The bytes of `utf8`. Refused characters are left out of the result and collected.
    std::string Encode(std::string_view utf8);

    /// The characters refused since the last call, each once, in the order first met: the
    /// character itself and its code ("中 (U+4E2D)"), or a byte that is not UTF-8 ("byte 0xE9").
    std::vector<std::string> TakeRefused();

    /// How many characters were replaced by "?" so far.
    std::int64_t Replaced() const { return replaced_; }

private:
    void Refuse(const std::string& what);

    bool replace_;
    std::vector<std::string> refused_;
    std::int64_t replaced_ = 0;
};
