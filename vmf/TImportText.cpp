/*
 * Encodes the texts of an import and keeps count of the refused characters. A refusal does not
 * stop the reading: each one is reported at once with its item, and Finish, called after the last
 * text, fails the import as a whole.
 */
#include "vmf/TImportText.h"

#include <utility>

#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/TConsole.h"

TImportText::TImportText(std::string input, bool replace, TConsole& console)
    : input_(std::move(input)), console_(console), encoder_(replace) {}

std::string TImportText::Encode(std::string_view utf8, const std::string& path) {
    std::string bytes = encoder_.Encode(utf8);
    ReportRefused(path);
    return bytes;
}

// Encode calls this itself; code that uses Encoder() directly must call it after each item, or its
// refusals are not counted by Finish.
void TImportText::ReportRefused(const std::string& path) {
    for (const std::string& what : encoder_.TakeRefused()) {
        ++refused_;
        console_.Message(input_, (path.empty() ? "" : path + ": ") + what);
    }
}

void TImportText::Finish() {
    if (refused_ > 0) {
        throw EToolError(ExitDamaged, input_,
                         std::to_string(refused_) +
                             " characters cannot be stored; nothing was written. With "
                             "--replace they are stored as \"?\"");
    }
    if (encoder_.Replaced() > 0) {
        console_.Message(input_, "stored " + std::to_string(encoder_.Replaced()) +
                                     " characters that Windows-1251 cannot hold as \"?\"");
    }
}
