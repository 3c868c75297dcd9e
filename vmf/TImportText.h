#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/TWindows1251Encoder.h"

class TConsole;

/// The texts of an import on their way into Windows-1251. A character the code page cannot
/// hold is refused with the path of its item and the character itself, unless the import
/// replaces such characters by "?"; either way the import learns of it at the end.
class TImportText {
public:
    /// `input` names the file or folder imported from, in messages.
    TImportText(std::string input, bool replace, TConsole& console);

    /// The bytes of `utf8`, the text of the item at `path` (UTF-8, for messages).
    std::string Encode(std::string_view utf8, const std::string& path);

    /// The encoder, for code that encodes in steps.
    TWindows1251Encoder& Encoder() { return encoder_; }

    /// Reports the characters the encoder refused for the item at `path`.
    void ReportRefused(const std::string& path);

    /// Fails with `EToolError` (exit status 1) when characters were refused; reports how many
    /// were replaced otherwise.
    void Finish();

private:
    std::string input_;
    TConsole& console_;
    TWindows1251Encoder encoder_;
    long long refused_ = 0;
};
