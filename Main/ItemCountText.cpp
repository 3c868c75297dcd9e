/*
 * Picks the noun's form from the last two digits of the count.
 */
#include "Main/ItemCountText.h"

#include <cstdlib>

namespace {

const char* ObjectWord(int count) {
    const int lastTwo = std::abs(count % 100);
    const int last = std::abs(count % 10);
    // This goes before the last-digit tests: 112 leaves 12 and takes "объектов", though its last
    // digit is 2.
    if (lastTwo >= 11 && lastTwo <= 19) {
        return "объектов";
    }
    if (last == 1) {
        return "объект";
    }
    if (last >= 2 && last <= 4) {
        return "объекта";
    }
    return "объектов";
}

}  // namespace

QString ItemCountText(int count) {
    return QString::number(count) + u' ' + QString::fromUtf8(ObjectWord(count));
}
