#pragma once

#include <optional>
#include <string>
#include <string_view>

class TOutBuffer;

/// How the text of a note after its title stands in the body of its Markdown file, so that
/// Markdown readers (CommonMark ones such as Joplin's and Obsidian's, and pandoc's Markdown)
/// show it as it was written, and `vmf import` gets the exact text back.
///
/// Each line of the text becomes a line of one paragraph, ended by a backslash, the hard line
/// break all of them read; an empty line is the mark "&nbsp;", so that it shows and stays.
/// Characters that would begin markup are escaped with a backslash: always those that mark
/// emphasis, code, links, HTML, headings and tags, tables, maths and quotation marks (which
/// pandoc would curl); others where their place gives them a meaning (a "-", "+" or ":" at the
/// start of a line, digits and "." or ")" there, doubled dashes, dots, equals and percent signs,
/// ":" before a word as in emoji codes, "@" before a word). Spaces at the start of a line and
/// every space after another are "&#160;", since readers drop them; control characters are
/// numeric character references.
class TMarkdownBody {
public:
    /// Whether the body can carry `rest` (Windows-1251, the text after the title's CR LF): every
    /// CR is followed by an LF and every LF follows a CR, so that each is a line break.
    static bool Carries(std::string_view rest);

    /// Writes the body for `rest` to `out` as UTF-8, ending in a line break. `rest` must be one
    /// that the body carries.
    static void Write(std::string_view rest, TOutBuffer& out);

    /// The body for `rest`, as a string.
    static std::string Escape(std::string_view rest);

    /// The text (UTF-8, lines ending in LF) that a body made by `Write` stands for; nothing
    /// when `body` is not of that form (a file edited by hand may not be).
    static std::optional<std::string> Unescape(std::string_view body);
};
