#include "VMTree/TRowBuffer.h"

#include <memory>

#include "toolkit/TBitmap.h"

namespace {

// Owned by a function-local static, so the buffer lives to the end of the program and is freed
// at exit with the other statics.
std::unique_ptr<TBitmap>& Buffer() {
    static std::unique_ptr<TBitmap> buffer;
    return buffer;
}

}  // namespace

TBitmap& TRowBuffer::Acquire(int width, int height, qreal devicePixelRatio) {
    std::unique_ptr<TBitmap>& buffer = Buffer();
    if (buffer && (buffer->Width() != width || buffer->Height() != height ||
                   buffer->DevicePixelRatio() != devicePixelRatio)) {
        buffer.reset();
    }
    if (!buffer) {
        buffer = std::make_unique<TBitmap>(width, height, devicePixelRatio);
    }
    return *buffer;
}

const TBitmap* TRowBuffer::Current() {
    return Buffer().get();
}
