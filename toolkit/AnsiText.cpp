#include "toolkit/AnsiText.h"

#include "platform/Windows1251.h"

QString AnsiToQString(std::string_view text) {
    // Every row a tree view paints is decoded here, so the code page is a table look-up rather
    // than a converter opened for each text.
    QString result;
    DecodeWindows1251(text, result);
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}
