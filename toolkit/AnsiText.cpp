#include "toolkit/AnsiText.h"

#include "platform/Windows1251.h"

QString AnsiToQString(std::string_view text) {
    // Every row a tree view paints is decoded here, so the code page is a table look-up rather
    // than a converter opened for each text.
    QString result;
    DecodeWindows1251(text, result);
    // Each CR before an LF goes in one pass along the text; QString::replace took 8 s for the
    // 1.7 million line ends of 100 MiB.
    QChar* const begin = result.data();
    const QChar* const end = begin + result.size();
    QChar* out = begin;
    for (const QChar* in = begin; in != end; ++in) {
        if (*in == QLatin1Char('\r') && in + 1 != end && in[1] == QLatin1Char('\n')) {
            continue;
        }
        *out++ = *in;
    }
    result.truncate(out - begin);
    return result;
}
