#pragma once

#include <string>
#include <vector>

class TFormat;

/// The table of the formats the tool knows, in the order its help lists them. Adding a format
/// is one class derived from `TFormat` and one line of this table.
class TFormats {
public:
    /// Every format, in order.
    static const std::vector<const TFormat*>& All();

    /// The format named `name`, or null when the table holds none of that name.
    static const TFormat* Find(const std::string& name);

    /// The names of the formats the tool writes (`exporting`) or reads, for the help and for
    /// messages: "markdown, html or json".
    static std::string Names(bool exporting);

    /// A paragraph for each format the tool writes (`exporting`) or reads, its name before it,
    /// for the help of export and import.
    static std::string Paragraphs(bool exporting);
};
