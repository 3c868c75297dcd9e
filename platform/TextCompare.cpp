#include "platform/TextCompare.h"

#include <QCollator>
#include <QLocale>
#include <QString>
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

void Decode(std::string_view text, QString& into) {
    static const TCodePage table = MakeCodePage();
    into.resize(static_cast<qsizetype>(text.size()));
    QChar* out = into.data();
    for (const char c : text) {
        *out++ = QChar(table[static_cast<unsigned char>(c)]);
    }
}

const QCollator& Collator() {
    static const QCollator collator = [] {
        QCollator made{QLocale()};
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    return collator;
}

}  // namespace

int AnsiCompareText(std::string_view a, std::string_view b) {
    // Kept between calls so that sorting a long list does not allocate for every comparison.
    thread_local QString left;
    thread_local QString right;
    Decode(a, left);
    Decode(b, right);
    return Collator().compare(QStringView(left), QStringView(right));
}
