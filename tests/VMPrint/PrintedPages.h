#pragma once

#include <QString>

#include <string>
#include <vector>

// Reading printed pages back, as a reader of the paper would: the text of each page of a PDF
// file, and the check that the pages hold a text whole and in order.

/// The text of each page of the PDF file `file`, as pdftotext (poppler-utils) lays it out.
std::vector<QString> PdfPages(const std::string& file);

/// A word of a printed page where pdftotext (poppler-utils) finds it, in points from the page's
/// top left corner.
struct TPrintedWord {
    QString Text;
    int Page = 0;
    double Left = 0;
    double Top = 0;
};

/// Every word of the PDF file `file`, page by page, each page's words in the order read.
std::vector<TPrintedWord> PdfWords(const std::string& file);

/// Checks that `pages` hold `expected`, in order, each page the next piece of it followed by
/// its number ("2 / 3"); blanks are left out of the comparison, as wrapping turns blanks into
/// line breaks.
void ExpectPagesHold(const std::vector<QString>& pages, const QString& expected);
