// The readers of the tool's Markdown import: the front matter of a file, with its dates, and the
// body that the export writes. Any input is read without a failure; the body of any text that
// Markdown carries reads back as that text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "vmf/IsoStamp.h"
#include "vmf/TFrontMatter.h"
#include "vmf/TMarkdownBody.h"
#include "vmf/Utf8Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view body;
    const TFrontMatter matter = TFrontMatter::Parse(input, body);
    for (const std::string& key : matter.Keys()) {
        for (const std::string& value : matter.Values(key)) {
            (void)ParseStamp(value);
        }
    }
    (void)TMarkdownBody::Unescape(body);

    // The input as the Windows-1251 text after a title: the body the export writes of it must
    // read back as the text, whatever its bytes.
    if (TMarkdownBody::Carries(input)) {
        std::string lines;
        for (std::size_t i = 0; i < input.size(); ++i) {
            if (!(input[i] == '\r' && i + 1 < input.size() && input[i + 1] == '\n')) {
                lines += input[i];
            }
        }
        if (TMarkdownBody::Unescape(TMarkdownBody::Escape(input)) != Utf8(lines)) {
            std::abort();
        }
    }
    // What the export writes into front matter reads back the same.
    TFrontMatter written;
    written.SetQuoted("title", Utf8(input));
    std::string_view rest;
    if (TFrontMatter::Parse(written.Text(), rest).Value("title") != Utf8(input)) {
        std::abort();
    }
    return 0;
}
