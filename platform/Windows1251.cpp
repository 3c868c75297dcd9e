#include "platform/Windows1251.h"

#include <QStringDecoder>

#include <array>

namespace {

using TCodePage = std::array<char16_t, 256>;

// Windows-1251 maps each byte to one UTF-16 unit, so the decoder is asked once per byte value
// and every later decoding is a table look-up.
TCodePage MakeCodePage() {
    TCodePage table{};
    for (int byte = 0; byte < 256; ++byte) {
        QStringDecoder decoder("windows-1251");
        const char c = static_cast<char>(byte);
        const QString unit = decoder.decode(QByteArrayView(&c, 1));
        table[static_cast<std::size_t>(byte)] = unit.isEmpty() ? u'\uFFFD' : unit.at(0).unicode();
    }
    return table;
}

const TCodePage& CodePage() {
    static const TCodePage table = MakeCodePage();
    return table;
}

}  // namespace

char16_t Windows1251Unit(unsigned char byte) {
    return CodePage()[byte];
}

void DecodeWindows1251(std::string_view text, QString& into) {
    const TCodePage& table = CodePage();
    into.resize(static_cast<qsizetype>(text.size()));
    QChar* out = into.data();
    for (const char c : text) {
        *out++ = QChar(table[static_cast<unsigned char>(c)]);
    }
}
