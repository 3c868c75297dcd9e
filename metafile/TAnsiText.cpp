/*
 * Trims the padding, then converts the rest through Qt's codec.
 */
#include "metafile/TAnsiText.h"

#include <QStringDecoder>

QString TAnsiText::Decode(const char* bytes, size_t count) {
    while (count > 0 && bytes[count - 1] == '\0') {
        --count;
    }
    const QByteArrayView view(bytes, static_cast<qsizetype>(count));
    QStringDecoder decoder("windows-1251");
    // Qt may lack this codec; Latin-1 still keeps the ASCII characters right.
    if (!decoder.isValid()) {
        return QString::fromLatin1(view);
    }
    return decoder.decode(view);
}
