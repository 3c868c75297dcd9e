#pragma once

#include <QString>

#include <string>
#include <string_view>

/// The way between the store's texts (Windows-1251 bytes, lines ending in CR LF) and the text
/// that the window's editor holds (Unicode, lines ending in one line break).
class TEditorText {
public:
    /// The store's bytes for the editor: decoded, each CR LF a line break.
    static QString ToEditor(std::string_view text);

    /// The editor's text as the store keeps it: every line break (LF, or Qt's paragraph and
    /// line separators) becomes CR LF, and each character that Windows-1251 cannot hold
    /// becomes "?". `replaced`, when given, tells whether any did.
    static std::string ToStore(const QString& text, bool* replaced = nullptr);
};
