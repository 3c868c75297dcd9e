#include "toolkit/ShownText.h"

#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <cmath>

#include "platform/Windows1251.h"
#include "toolkit/AnsiText.h"

namespace {

bool IsControl(char16_t unit) {
    return unit < 0x20 || (unit >= 0x7F && unit < 0xA0);
}

// The narrowest advance of any character that the canvas draws in `font`: those of the code
// page and the box that stands for control characters. A pixel at the least, for fonts so
// small that a character takes less.
qreal NarrowestAdvance(const QFont& font) {
    // Only the user-interface thread draws; the fonts of a run are few.
    static QHash<QFont, qreal> known;
    const auto found = known.constFind(font);
    if (found != known.constEnd()) {
        return *found;
    }
    const QFontMetricsF metrics(font);
    qreal narrowest = metrics.horizontalAdvance(QChar(ControlCharacterBox));
    for (const QChar c : ShownCodePage()) {
        const qreal advance = metrics.horizontalAdvance(c);
        // The soft hyphen has no width of its own within a line.
        if (advance > 0) {
            narrowest = std::min(narrowest, advance);
        }
    }
    narrowest = std::max<qreal>(narrowest, 1);
    known.insert(font, narrowest);
    return narrowest;
}

}  // namespace

QString ShownCodePage() {
    QString characters;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        const char16_t unit = Windows1251Unit(static_cast<unsigned char>(byte));
        if (!IsControl(unit)) {
            characters += QChar(unit);
        }
    }
    characters += QChar(ControlCharacterBox);
    return characters;
}

QString ShownText(QStringView text) {
    QString shown = text.toString();
    for (QChar& c : shown) {
        if (IsControl(c.unicode())) {
            c = QChar(ControlCharacterBox);
        }
    }
    return shown;
}

qsizetype VisibleLength(const QFont& font, int width) {
    if (width <= 0) {
        return 0;
    }
    // Kerning may draw a letter closer to the one before than its advance says; half the
    // narrowest advance leaves room for any pair, and the two more take in the letters cut at
    // either edge.
    const qreal step = NarrowestAdvance(font) / 2;
    return static_cast<qsizetype>(std::ceil(width / step)) + 2;
}

QString ShownAnsiText(std::string_view text, qsizetype maxLength) {
    const auto length = static_cast<std::size_t>(std::max<qsizetype>(maxLength, 0));
    return ShownText(AnsiToQString(text.substr(0, std::min(text.size(), length))));
}

QString AccessibleAnsiText(std::string_view text) {
    const auto length = static_cast<std::size_t>(MaxAccessibleLength);
    QString shown = ShownAnsiText(text, MaxAccessibleLength);
    if (text.size() > length) {
        shown += QChar(u'\u2026');
    }
    return shown;
}
