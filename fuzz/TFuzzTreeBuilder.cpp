#include "fuzz/TFuzzTreeBuilder.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "VM/TVMFolder.h"
#include "fuzz/TFuzzInput.h"

namespace {

constexpr double MsPerDay = 86'400'000;

std::string_view Text(TFuzzInput& in) {
    std::size_t length = in.Byte();
    // 255 announces a longer text, so that a few bytes can ask for texts of any length.
    if (length == 255) {
        length = static_cast<std::size_t>(in.Bits(2));
    }
    return in.Bytes(length);
}

// A whole millisecond between the first moment of year 1 and the last of year 9999.
TDateTime Stamp(TFuzzInput& in) {
    static const double first = EncodeDate(1, 1, 1) * MsPerDay;
    static const auto span =
        static_cast<std::uint64_t>((EncodeDate(9999, 12, 31) + 1) * MsPerDay - first);
    const std::uint64_t ms = in.Bits(7) % span;
    return (first + static_cast<double>(ms)) / MsPerDay;
}

}  // namespace

void TFuzzTreeBuilder::Step(TFuzzInput& in) {
    switch (in.Byte() % 8) {
        case 0:
            current_->NewNote()->SetText(Text(in));
            break;
        case 1: {
            TVMNote* note = current_->NewNote();
            note->SetText(Text(in));
            note->SetStamp(Stamp(in));
            break;
        }
        case 2:
            if (depth_ < TVMFolder::MaxNesting) {
                Enter(current_->NewFolder());
                current_->SetText(Text(in));
            }
            break;
        case 3:
            if (current_ != &top_) {
                current_ = current_->Parent();
                --depth_;
            }
            break;
        case 4:
            current_->SetText(Text(in));
            break;
        case 5:
            current_->SetStamp(Stamp(in));
            break;
        case 6:
            // A long chain in one step, so that the deepest nesting is within easy reach.
            for (int n = 1 + in.Byte() * 4; n > 0 && depth_ < TVMFolder::MaxNesting; --n) {
                Enter(current_->NewFolder());
            }
            break;
        default:
            current_->Sort(in.Byte());
            break;
    }
}

void TFuzzTreeBuilder::Enter(TVMFolder* folder) {
    current_ = folder;
    ++depth_;
}
