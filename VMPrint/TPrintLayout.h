#pragma once

#include <QString>

#include <vector>

class QPagedPaintDevice;
class TVMNote;

/// "Печать объекта": a note, or a folder with its notes and everything below it, laid out on
/// the pages of a paged device: a `QPdfWriter`, or the `QPrinter` of the print dialog.
///
/// Each item starts with its title in bold and its date as the window shows it
/// ("dd.mm.yyyy  hh:nn"); a note's text follows in the font of the window's text editor, decoded
/// from Windows-1251, with its line breaks kept and a line longer than the page wrapped at its
/// blanks, or anywhere in a word longer than a line. A folder's sub-folders follow its notes,
/// each with its title and date; each list is sorted by text, as the tree shows it, and an alias
/// prints the item it refers to, as the window shows it. Each page ends with its number among
/// all ("1 / 3").
class TPrintLayout {
public:
    /// Lays `item` out; the layout reads the item only here, so the store may change afterwards.
    explicit TPrintLayout(const TVMNote& item);
    ~TPrintLayout();
    TPrintLayout(const TPrintLayout&) = delete;
    TPrintLayout& operator=(const TPrintLayout&) = delete;

    /// Draws every page onto `device`, in the size and margins it has; returns how many pages.
    /// A device that cannot be painted on (a printer that failed to start) prints nothing and
    /// returns 0.
    int Print(QPagedPaintDevice& device);

    /// The text the pages hold, in order, without the page numbers: what a reader of the printed
    /// pages reads.
    QString PlainText() const;

private:
    /// Adds the title, date and lines of `item`.
    void AddEntry(const TVMNote& item);

    struct TEntry {
        QString Title;
        QString Date;
        /// The lines after the title; none for an item of one line.
        std::vector<QString> Lines;
    };

    std::vector<TEntry> entries_;
};
