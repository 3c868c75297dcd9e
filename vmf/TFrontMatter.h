#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The front matter of a Markdown file: YAML between a first line "---" and the next line "---"
/// (or "..."), in the part of YAML that note programs write: keys at the start of a line with
/// plain values, values in double quotes (with backslash escapes) or single quotes, block scalars
/// ("|" and ">", with "-" and "+"), and lists, as "- item" lines below the key or in brackets.
/// What it does not understand (nested mappings, anchors) is passed over.
class TFrontMatter {
public:
    /// Adds `key` with a value written plain (numbers, words); the caller makes sure it needs
    /// no quotes.
    void SetPlain(const std::string& key, const std::string& value);

    /// Adds `key` with a UTF-8 value written in double quotes, every character that YAML does
    /// not take as it is escaped.
    void SetQuoted(const std::string& key, const std::string& value);

    /// Adds `key` with a list of UTF-8 values, one "- " line each, in double quotes.
    void SetList(const std::string& key, const std::vector<std::string>& values);

    /// The value of `key` (UTF-8), if the front matter has it as a single value; the first of a
    /// list.
    std::optional<std::string> Value(const std::string& key) const;

    /// The values of `key`: the items of a list, or the single value; empty without the key.
    std::vector<std::string> Values(const std::string& key) const;

    /// The keys in the order the front matter gives them.
    std::vector<std::string> Keys() const;

    /// The front matter as the lines of a file, both "---" lines included.
    std::string Text() const;

    /// Splits `file` into its front matter and its body (everything after the closing line). A
    /// file without front matter, or whose front matter does not end, is all body.
    static TFrontMatter Parse(std::string_view file, std::string_view& body);

    /// `utf8` as the inside of a YAML double-quoted string.
    static std::string Quoted(std::string_view utf8);

private:
    struct TEntry {
        std::string Key;
        std::vector<std::string> Values;
        bool List = false;
    };

    void ParseLines(const std::vector<std::string_view>& lines);

    std::vector<std::pair<std::string, std::string>> lines_;
    std::vector<TEntry> entries_;
};
