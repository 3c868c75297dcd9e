/*
 * Formats a stamp from its decoded date and time parts, and takes the time separator from the
 * locale's short time format.
 */
#include "Main/StampText.h"

#include <QLocale>
#include <QRegularExpression>

QChar TimeSeparator() {
    // The locale's short time format names the separator: the first character after the hours
    // ("HH:mm", "H.mm", "h:mm AP").
    const QString format = QLocale().timeFormat(QLocale::ShortFormat);
    const qsizetype hours = format.indexOf(QRegularExpression(QStringLiteral("[hH]")));
    // In "HH:mm" the search finds index 0, skips the second H and returns the colon at index 2.
    // Without an hour letter, hours is -1 and the loop does not run.
    for (qsizetype i = hours + 1; hours >= 0 && i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != u'h' && c != u'H') {
            return c.isLetterOrNumber() || c.isSpace() ? QChar(u':') : c;
        }
    }
    return u':';
}

QString StampText(TDateTime stamp) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    DecodeDate(stamp, year, month, day);
    DecodeTime(stamp, hour, minute, second, millisecond);
    const auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QChar(u'0')); };
    // The first arg() call fills %1 to %4 together; the next two each take the lowest marker left,
    // so their order matters.
    return QStringLiteral("%1.%2.%3  %4%5%6")
        .arg(two(day), two(month), QStringLiteral("%1").arg(year, 4, 10, QChar(u'0')), two(hour))
        .arg(TimeSeparator())
        .arg(two(minute));
}
