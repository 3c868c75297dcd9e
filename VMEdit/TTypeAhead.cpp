/*
 * Builds a prefix from letters typed in quick succession and searches the rows for it in a circle,
 * starting at or just after the selection.
 */
#include "VMEdit/TTypeAhead.h"

#include "platform/Windows1251.h"

int TTypeAhead::Type(const QString& typed, std::int64_t now, int selected, int count,
                     const std::function<std::string_view(int row)>& title) {
    if (now - last_ > PauseMs) {
        prefix_.clear();
    }
    last_ = now;
    // A repeated single letter leaves the prefix at one character, so the search moves on from the
    // selected row.
    const bool again = prefix_.size() == 1 && typed.compare(prefix_, Qt::CaseInsensitive) == 0;
    if (!again) {
        prefix_ += typed;
    }
    if (count <= 0 || prefix_.isEmpty()) {
        return -1;
    }
    const int start = prefix_.size() == 1 ? selected + 1 : selected;
    QString head;
    for (int i = 0; i < count; ++i) {
        // Wraps both ways: with 5 rows, 5 becomes 0 and -1 becomes 4.
        const int row = ((start + i) % count + count) % count;
        // One byte is one character in the code page, so only the prefix's length is decoded.
        DecodeWindows1251(title(row).substr(0, static_cast<std::size_t>(prefix_.size())), head);
        if (head.compare(prefix_, Qt::CaseInsensitive) == 0) {
            return row;
        }
    }
    return -1;
}
