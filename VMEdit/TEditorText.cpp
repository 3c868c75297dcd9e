#include "VMEdit/TEditorText.h"

#include <array>
#include <cstdint>

#include "platform/Windows1251.h"

namespace {

constexpr std::int16_t NoByte = -1;

// The byte of each UTF-16 unit that Windows-1251 holds, made once from the code page's table,
// so that a text of any length is encoded by one look-up per character.
const std::array<std::int16_t, 0x10000>& Bytes() {
    static const std::array<std::int16_t, 0x10000> bytes = [] {
        std::array<std::int16_t, 0x10000> table{};
        table.fill(NoByte);
        for (int byte = 0xFF; byte >= 0; --byte) {
            table[Windows1251Unit(static_cast<unsigned char>(byte))] =
                static_cast<std::int16_t>(byte);
        }
        return table;
    }();
    return bytes;
}

}  // namespace

QString TEditorText::ToEditor(std::string_view text) {
    QString result;
    DecodeWindows1251(text, result);
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

std::string TEditorText::ToStore(const QString& text, bool* replaced) {
    const std::array<std::int16_t, 0x10000>& bytes = Bytes();
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()) + 16);
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit == u'\n' || unit == QChar::ParagraphSeparator || unit == QChar::LineSeparator) {
            result += "\r\n";
            continue;
        }
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            // A character beyond the first 65,536 is one "?", not two.
            ++i;
            result += '?';
            any = true;
            continue;
        }
        const std::int16_t byte = bytes[unit];
        if (byte == NoByte) {
            result += '?';
            any = true;
        } else {
            result += static_cast<char>(byte);
        }
    }
    if (replaced != nullptr) {
        *replaced = any;
    }
    return result;
}
