// Builds a tree from the fuzz input, read as a sequence of operations (make notes and folders,
// set texts of any bytes, set stamps anywhere in the years 1 to 9999, nest folders up to the
// deepest nesting a read accepts, sort), writes it as a store file, reads it back and compares
// the two field by field, then writes the tree read back and expects the same bytes. Nothing
// here may fail: every tree that can be built must survive the round trip.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "VM/TVestamoorFile.h"
#include "fuzz/StoreChecks.h"
#include "fuzz/TFuzzInput.h"
#include "platform/TMemoryStream.h"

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

class TTreeBuilder {
public:
    explicit TTreeBuilder(TVMFolder& top) : top_(top), current_(&top) {}

    void Step(TFuzzInput& in) {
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

private:
    void Enter(TVMFolder* folder) {
        current_ = folder;
        ++depth_;
    }

    TVMFolder& top_;
    TVMFolder* current_;
    // The file's own record is level 1, as a read counts it.
    int depth_ = 1;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput in(data, size);
    TVestamoorFile top(nullptr);
    TTreeBuilder builder(top);
    while (!in.AtEnd()) {
        builder.Step(in);
    }

    const std::vector<std::string> items = StoredItems(top);
    const std::string written = StoreBytes(top);
    if (top.IsModified()) {
        FuzzFail("writing left a folder modified");
    }
    TVestamoorFile read(nullptr);
    TMemoryStream stream(written);
    std::string error;
    if (!ReadsCleanly([&] { read.LoadFromStream(stream); }, error)) {
        FuzzFail("a tree that was written does not read back: " + error);
    }
    if (stream.Remaining() != 0) {
        FuzzFail("the read stopped before the end of what was written");
    }
    if (read.HeaderCount() != static_cast<int>(items.size()) - 1 || read.IsModified()) {
        FuzzFail("the header count or the flags of the tree read back are wrong");
    }
    ExpectSameItems(items, StoredItems(read), "written and read back");
    if (StoreBytes(read) != written) {
        FuzzFail("the tree read back writes other bytes");
    }
    return 0;
}
