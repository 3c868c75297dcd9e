/*
 * Converts an item's text to its Markdown body and back. `RoundTrips` runs both conversions one
 * after the other, so the two must be changed together: a text that no longer comes back is
 * exported with its bytes as well.
 */
#include "vmf/TMarkdownText.h"

#include "vmf/TWindows1251Encoder.h"
#include "vmf/Utf8Text.h"

namespace {

std::string CrLfBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

std::string_view Title(std::string_view text) {
    return text.substr(0, text.find('\r'));
}

}  // namespace

std::string TMarkdownText::Body(std::string_view text, const std::string& imageLine) {
    if (imageLine.empty()) {
        return "# " + Utf8Lines(text) + "\n";
    }
    // The rest begins with the CR that ends the title, so the break after the image line comes
    // from the text itself.
    return imageLine + Utf8Lines(text.substr(Title(text).size())) + "\n";
}

std::string TMarkdownText::Text(std::string_view body, const std::string& title, bool picture,
                                TWindows1251Encoder& encoder) {
    // Only one LF goes, the one `Body` adds, so that breaks at the end of the text itself survive.
    if (body.ends_with('\n')) {
        body.remove_suffix(1);
    }
    std::string utf8;
    if (picture) {
        const std::size_t end = body.find('\n');
        utf8 = title + std::string(end == std::string_view::npos ? "" : body.substr(end));
    } else {
        if (body.starts_with("# ")) {
            body.remove_prefix(2);
        }
        utf8 = body;
    }
    return encoder.Encode(CrLfBreaks(utf8));
}

bool TMarkdownText::RoundTrips(std::string_view text, const std::string& imageLine) {
    const bool picture = !imageLine.empty();
    TWindows1251Encoder encoder(false);
    const std::string back =
        Text(Body(text, imageLine), picture ? Utf8(Title(text)) : std::string(), picture, encoder);
    return encoder.TakeRefused().empty() && back == text;
}
