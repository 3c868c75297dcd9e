#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// Reads the bytes of a text file as the text of a note: Windows-1251 bytes whose lines end in
/// CR LF, as the store keeps texts.
///
/// The encoding is found from the bytes: a byte order mark names UTF-8 or UTF-16 (either byte
/// order); without one, text that is valid UTF-8 throughout is UTF-8, and so is text whose valid
/// UTF-8 sequences outnumber its bytes that are none (a UTF-8 file with a few damaged bytes,
/// which are then named); any other text is Windows-1251, the code page the store itself
/// writes. UTF-8 and UTF-16 are put in composed
/// form (NFC) first, so that a letter and its accent written apart become the one letter the
/// code page holds. A file that holds a zero byte outside UTF-16 is no text file.
///
/// Line breaks of every kind (LF, CR LF, a lone CR) become CR LF, and the one line break that
/// ends the last line of most text files is dropped, as a note's text does not end in one.
class TTextFileDecoder {
public:
    enum class TEncoding { Ascii, Utf8, Utf16, Windows1251 };

    /// What cannot become a character of the note, at its first place in the file.
    struct TProblem {
        enum class TKind {
            /// A character Windows-1251 has no byte for.
            NotInCodePage,
            /// Bytes that are no character of the file's encoding: invalid UTF-8, a lone
            /// surrogate, a cut UTF-16 unit, the replacement character that stands for a
            /// character lost before.
            NoCharacter,
        };
        TKind Kind = TKind::NoCharacter;
        /// The character, or the byte or unit that is none.
        char32_t Code = 0;
        /// The character as UTF-8, for `NotInCodePage`.
        std::string Character;
        /// Where it first stands: the line and the character in that line, from 1.
        std::size_t Line = 0;
        std::size_t Column = 0;
    };

    struct TResult {
        TEncoding Encoding = TEncoding::Ascii;
        /// A zero byte outside UTF-16: the file is no text, and `Text` is empty.
        bool Binary = false;
        /// The note's text; what the problems name stands in it as "?" at each place.
        std::string Text;
        /// Each character or byte that cannot be kept, once, in the order first met.
        std::vector<TProblem> Problems;
    };

    /// Decodes the bytes of a whole file. Never fails: what cannot be read is in `Problems` or
    /// `Binary`.
    static TResult Decode(std::string_view bytes);
};
