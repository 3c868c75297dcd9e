#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The front matter of a Markdown file: the lines "key: value" between a first line "---" and
/// the next line "---", in the small part of YAML that note programs write (plain values,
/// values in double quotes with backslash escapes, values in single quotes). Lines it does not
/// understand are passed over.
class TFrontMatter {
public:
    /// Adds `key` with a value written plain (numbers, dates, words).
    void SetPlain(const std::string& key, const std::string& value);

    /// Adds `key` with a UTF-8 value written in double quotes.
    void SetQuoted(const std::string& key, const std::string& value);

    /// The value of `key` (UTF-8), if the front matter has it.
    std::optional<std::string> Value(const std::string& key) const;

    /// The front matter as the lines of a file, both "---" lines included.
    std::string Text() const;

    /// Splits `file` into its front matter and its body (everything after the closing line). A
    /// file without front matter is all body.
    static TFrontMatter Parse(std::string_view file, std::string_view& body);

private:
    static std::optional<std::string> Scalar(std::string_view text);

    std::vector<std::pair<std::string, std::string>> lines_;
    std::vector<std::pair<std::string, std::string>> values_;
};
