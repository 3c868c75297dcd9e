#pragma once

#include <QFont>
#include <QString>
#include <QStringView>
#include <string_view>

// Texts as the canvas draws them, and how much of a text can be seen at all. Titles may be as
// long as a store allows (a note of a gigabyte without a line break is one title) and may hold
// any byte; drawing them whole would measure and shape all of it for a few hundred pixels.

/// The stand-in drawn for a control character: the white square U+25A1, the picture the
/// desktop shows for a character that has none. Every font of the program has it.
inline constexpr char16_t ControlCharacterBox = u'\u25A1';

/// `text` with each control character (U+0000 to U+001F and U+007F to U+009F: NUL, tab, a lone
/// line feed, the code page's unused byte) replaced by `ControlCharacterBox`, so that none is
/// drawn as nothing, or sends the font engine to search the system's fonts, once for each.
QString ShownText(QStringView text);

/// Every character that `ShownAnsiText` can give, once each: the printable characters of the
/// code page in the order of their bytes, then `ControlCharacterBox`.
QString ShownCodePage();

/// The number of characters of a text in `font` that can reach into `width` pixels from where
/// the text starts: a text cut to that many characters, before anything is measured, draws the
/// same pixels in those `width` pixels as the whole text. It is bounded by `width` alone, since
/// no character of the code page is narrower than the narrowest the font has for it.
qsizetype VisibleLength(const QFont& font, int width);

/// The shown text (see `ShownText`) of the Windows-1251 `text`, cut to its first `maxLength`
/// characters before it is decoded.
QString ShownAnsiText(std::string_view text, qsizetype maxLength);

/// The longest text that an accessible name gives of an item's title; a screen reader has no
/// use for more, and a title may be a gigabyte.
inline constexpr qsizetype MaxAccessibleLength = 1000;

/// The Windows-1251 `text` for an accessible name: its shown text, cut to
/// `MaxAccessibleLength` characters with an ellipsis after a cut.
QString AccessibleAnsiText(std::string_view text);
