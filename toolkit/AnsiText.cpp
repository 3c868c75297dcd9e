/*
 * Decodes Windows-1251 bytes through Qt's codec, then turns each CR LF into LF; a lone CR stays.
 */
#include "toolkit/AnsiText.h"

#include <QStringDecoder>

QString AnsiToQString(std::string_view text) {
    QStringDecoder decoder("windows-1251");
    QString result =
        decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}
