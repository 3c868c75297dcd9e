#pragma once

#include <string>
#include <string_view>

class TWindows1251Encoder;

/// How the text of an item stands in the body of its Markdown file, both ways: the whole text
/// with LF line breaks, its title line made a heading ("# Plan"); for a picture note the title
/// line gives way to the Markdown image, and the title itself stands in the front matter.
/// Reading a body back gives the text it was made from unless the text holds what the body
/// cannot carry (a lone CR or LF, a byte without a character); the exporter then adds the bytes
/// themselves, which `vmf import` prefers.
class TMarkdownText {
public:
    /// The body (UTF-8, ending in a line break) for `text` (Windows-1251); `imageLine` is the
    /// Markdown image of a picture note, empty for any other item.
    static std::string Body(std::string_view text, const std::string& imageLine);

    /// The text (Windows-1251) that `body` stands for: `title` (UTF-8, from the front matter)
    /// replaces the first line of a picture note's body. `encoder` deals with characters that
    /// have no byte in Windows-1251.
    static std::string Text(std::string_view body, const std::string& title, bool picture,
                            TWindows1251Encoder& encoder);

    /// Whether `Text` gives `text` back from the body `Body` makes of it.
    static bool RoundTrips(std::string_view text, const std::string& imageLine);
};
