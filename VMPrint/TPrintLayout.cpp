#include "VMPrint/TPrintLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <QStringList>
#include <cstdio>

#include <memory>
#include <vector>

#include "VM/TAliasLink.h"
#include "VM/TAliasResolver.h"
#include "VM/TVMFolder.h"
#include "VM/TVestamoor.h"
#include "platform/DateTime.h"
#include "platform/TTextSortKeys.h"
#include "platform/Windows1251.h"

namespace {

// Sizes in points, which the document keeps whatever the device's resolution.
constexpr double TitlePoints = 13;
constexpr double TextPoints = 10;
constexpr double NumberPoints = 8;
// The room between items, and between a page's text and its number, in points.
constexpr double ItemGap = 14;
constexpr double NumberRoom = 18;

QFont TitleFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(TitlePoints);
    font.setBold(true);
    return font;
}

// The font of the window's text editor, so that a note prints as it reads there.
QFont TextFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("DejaVu Sans Mono")});
    font.setPointSizeF(TextPoints);
    return font;
}

QString Decoded(std::string_view windows1251) {
    QString text;
    DecodeWindows1251(windows1251, text);
    return text;
}

QString DateText(TDateTime stamp) {
    try {
        const TDateFields f = DecodeDateTime(stamp);
        char text[32];
        std::snprintf(text, sizeof text, "%02d.%02d.%04d  %02d:%02d", f.day, f.month, f.year,
                      f.hour, f.minute);
        return QString::fromLatin1(text);
    } catch (const std::exception&) {
        return QString();
    }
}

// The store root above `item`, or null.
const TVestamoor* RootOf(const TVMNote& item) {
    const TVMNote* top = &item;
    while (top->Parent() != nullptr) {
        top = top->Parent();
    }
    return dynamic_cast<const TVestamoor*>(top);
}

}  // namespace

TPrintLayout::TPrintLayout(const TVMNote& top) {
    // The item, then, for a folder, its notes and its sub-folders with everything below them.
    std::vector<const TVMNote*> pending{&top};
    std::unique_ptr<TAliasResolver> resolver;
    while (!pending.empty()) {
        const TVMNote* item = pending.back();
        pending.pop_back();
        // An alias stands for its item, as everywhere in the window: the item is printed in its
        // place (without what lies below it), or, when it is gone, the alias itself.
        if (TAliasLink::IsAlias(*item)) {
            const TVestamoor* root = RootOf(*item);
            if (root != nullptr && resolver == nullptr) {
                resolver = std::make_unique<TAliasResolver>(*root);
            }
            if (const TVMNote* original = root != nullptr ? resolver->Target(*item) : nullptr) {
                AddEntry(*original);
                continue;
            }
        }
        AddEntry(*item);
        if (const auto* folder = dynamic_cast<const TVMFolder*>(item)) {
            // Each list sorted by text, as the tree shows it, without sorting the store.
            std::vector<const TVMNote*> folders;
            std::vector<const TVMNote*> notes;
            for (int i = 0; i < folder->FolderCount(); ++i) {
                folders.push_back(folder->Folders(i));
            }
            for (int i = 0; i < folder->NoteCount(); ++i) {
                notes.push_back(folder->Notes(i));
            }
            const TTextSortKeys& keys = TTextSortKeys::ForUserLocale();
            keys.SortByText(folders);
            keys.SortByText(notes);
            pending.insert(pending.end(), folders.rbegin(), folders.rend());
            pending.insert(pending.end(), notes.rbegin(), notes.rend());
        }
    }
}

void TPrintLayout::AddEntry(const TVMNote& item) {
    TEntry entry{Decoded(item.Title()), DateText(item.Stamp()), {}};
    const std::string_view text = item.Text();
    const std::size_t titleEnd = text.find('\r');
    if (titleEnd != std::string_view::npos) {
        // One line per CR LF, and a lone CR or LF breaks a line too.
        std::size_t at = text.compare(titleEnd, 2, "\r\n") == 0 ? titleEnd + 2 : titleEnd + 1;
        while (true) {
            const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
            entry.Lines.push_back(Decoded(text.substr(at, end - at)));
            if (end == text.size()) {
                break;
            }
            at = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
        }
    }
    entries_.push_back(std::move(entry));
}

TPrintLayout::~TPrintLayout() = default;

QString TPrintLayout::PlainText() const {
    QStringList lines;
    for (const TEntry& entry : entries_) {
        lines << entry.Title << entry.Date;
        for (const QString& line : entry.Lines) {
            lines << line;
        }
    }
    return lines.join(u'\n');
}

int TPrintLayout::Print(QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return 0;
    }
    // The document is laid out for the device itself, so that its fonts have their sizes in
    // points there; the page's parts are in the device's pixels.
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&device);
    document.setDocumentMargin(0);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setDefaultFont(TextFont());
    const double pixelsPerPoint = device.logicalDpiY() / 72.0;
    QTextCursor cursor(&document);
    QTextCharFormat title;
    title.setFont(TitleFont());
    QTextCharFormat plain;
    plain.setFont(TextFont());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        QTextBlockFormat heading;
        // A format's lengths are pixels of a screen of 96 dots per inch, which the layout
        // scales to the device's resolution itself.
        heading.setTopMargin(i == 0 ? 0 : ItemGap * 96 / 72);
        if (i > 0) {
            cursor.insertBlock();
        }
        cursor.setBlockFormat(heading);
        cursor.insertText(entries_[i].Title, title);
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertText(entries_[i].Date, plain);
        for (const QString& line : entries_[i].Lines) {
            cursor.insertBlock();
            cursor.insertText(line, plain);
        }
    }
    const QSizeF page(device.width(), device.height() - NumberRoom * pixelsPerPoint);
    document.setPageSize(page);
    const int pages = document.pageCount();
    QFont numberFont = TitleFont();
    numberFont.setBold(false);
    numberFont.setPointSizeF(NumberPoints);
    for (int at = 0; at < pages; ++at) {
        if (at > 0) {
            device.newPage();
        }
        painter.save();
        painter.translate(0, -at * page.height());
        // Only the lines of this page are drawn: the layout moves a line that would cross the
        // page's end onto the next page, but its leading may still reach a point into it, and
        // text outside the clip is still in a PDF, for a reader to find twice.
        const QRectF area(0, at * page.height(), page.width(), page.height());
        painter.setClipRect(area);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = area.adjusted(0, pixelsPerPoint, 0, -pixelsPerPoint);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(numberFont);
        painter.drawText(QRectF(0, page.height(), page.width(), device.height() - page.height()),
                         Qt::AlignRight | Qt::AlignBottom,
                         QStringLiteral("%1 / %2").arg(at + 1).arg(pages));
    }
    painter.end();
    return pages;
}
