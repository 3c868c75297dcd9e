#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class TOutBuffer;

// Windows-1251 text of the store written out as UTF-8, each byte through a table made once from
// the platform's code page. The one byte the code page leaves without a character becomes
// U+FFFD; `EveryByteHasCharacter` tells whether a text is free of it.
//
// The `Put` functions write into memory the caller has made room in, which lets an exporter
// fill its output buffer without a copy; the others return or append strings.

/// The room the `Put` functions need for a text of `size` bytes.
constexpr std::size_t PutRoom(std::size_t size) {
    return size * 6 + 8;
}

/// Writes the UTF-8 form of `text` at `next`; returns the end of what was written.
char* PutUtf8(std::string_view text, char* next);

/// Writes the UTF-8 form of `text` with each CR LF as LF.
char* PutUtf8Lines(std::string_view text, char* next);

/// Writes `text` as the inside of a JSON string: UTF-8, with quotation marks, backslashes and
/// control characters escaped.
char* PutJsonString(std::string_view text, char* next);

/// Writes `text` as HTML character data: UTF-8, with "&", "<", ">" and quotation marks as
/// entities and each CR LF as LF.
char* PutHtml(std::string_view text, char* next);

/// Writes what `put` makes of `text` into `out` in pieces of at most 64 KiB of `text`, so that
/// a long text needs no room of its own size: a note of 2 GiB costs the buffer, not six times
/// its length. A CR LF is never split between two pieces.
void PutInPieces(std::string_view text, TOutBuffer& out, char* (*put)(std::string_view, char*));

/// The UTF-8 form of `text`.
std::string Utf8(std::string_view text);

/// The UTF-8 form of `text` with each CR LF written as LF.
std::string Utf8Lines(std::string_view text);

/// `text` as the inside of a JSON string.
std::string JsonString(std::string_view text);

/// `text` as HTML character data.
std::string Html(std::string_view text);

/// Whether every byte of `text` stands for a character, so that its UTF-8 form gives the bytes
/// back.
bool EveryByteHasCharacter(std::string_view text);

/// `utf8` as the inside of a JSON (or YAML double-quoted) string: quotation marks, backslashes
/// and control characters escaped. Bytes that are not UTF-8 are taken for Windows-1251, as
/// names of files copied from the store's platform may be.
std::string JsonStringOfUtf8(std::string_view utf8);

/// Whether `bytes` are valid UTF-8.
bool IsUtf8(std::string_view bytes);
