#pragma once

#include <QString>
#include <cstddef>

/// Decodes the single-byte text of text-out records, which this program reads as Windows-1251.
class TAnsiText {
public:
    /// The text of count bytes; trailing NUL bytes, which writers add as padding, are dropped.
    static QString Decode(const char* bytes, size_t count);
};
