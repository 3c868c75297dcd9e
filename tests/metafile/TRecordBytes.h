#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

/// Little-endian bytes for the parameters of one metafile record, written field by field.
class TRecordBytes {
public:
    TRecordBytes& U8(uint8_t v);
    TRecordBytes& U16(uint16_t v);
    TRecordBytes& I16(int16_t v) { return U16(static_cast<uint16_t>(v)); }
    TRecordBytes& U32(uint32_t v);
    TRecordBytes& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    TRecordBytes& F32(float v);
    /// A ColorRef: red, green, blue and a zero byte.
    TRecordBytes& Color(uint8_t red, uint8_t green, uint8_t blue);
    TRecordBytes& Raw(const QByteArray& bytes);
    /// UTF-16 code units without a terminator.
    TRecordBytes& Utf16(const QString& text);
    /// Zero bytes up to the next multiple of n.
    TRecordBytes& Align(int n);

    const QByteArray& Bytes() const { return bytes_; }
    int Size() const { return static_cast<int>(bytes_.size()); }

private:
    QByteArray bytes_;
};
