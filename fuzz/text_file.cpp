// The reading of a text file as a note's text: any bytes decode without a failure into a store
// text whose every line ends in CR LF, and the places of what could not be kept lie inside the
// file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/TTextFileDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const TTextFileDecoder::TResult result = TTextFileDecoder::Decode(input);
    const std::string_view text = result.Text;
    if (result.Binary && !text.empty()) {
        std::abort();
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool crWithoutLf = text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n');
        const bool lfWithoutCr = text[i] == '\n' && (i == 0 || text[i - 1] != '\r');
        if (crWithoutLf || lfWithoutCr) {
            std::abort();
        }
    }
    if (text.ends_with("\r\n")) {
        std::abort();
    }
    for (const TTextFileDecoder::TProblem& problem : result.Problems) {
        if (problem.Line < 1 || problem.Column < 1 || problem.Line > size + 1 ||
            problem.Column > size + 1) {
            std::abort();
        }
    }
    return 0;
}
