#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include <vector>

/// What Qt itself needs to draw a page of the tree view's rows: a widget of the same size that
/// draws the same titles at the same places, folders in bold, and the same counts at the right
/// end, in the same font, with QPainter::drawText and nothing else but its background.
class TDrawTextPage : public QWidget {
public:
    struct TLine {
        QString Title;
        /// Empty for a note.
        QString Count;
        int Left = 0;
        bool Bold = false;
    };

    TDrawTextPage(const QFont& font, int rowHeight, QWidget* parent);

    void SetLines(std::vector<TLine> lines) { lines_ = std::move(lines); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont font_;
    QFont bold_;
    int rowHeight_;
    std::vector<TLine> lines_;
};
