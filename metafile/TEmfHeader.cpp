#include "metafile/TEmfHeader.h"

#include <algorithm>
#include <cmath>

#include "metafile/TByteReader.h"
#include "metafile/TRecordFields.h"
#include "platform/EInvalidGraphic.h"

namespace {

constexpr uint32_t Signature = 0x464D4520;
constexpr uint32_t MinHeaderSize = 88;
// Where the header keeps its description's length and offset, its pixel format's size and
// offset, and the device's size in micrometres.
constexpr size_t DescriptionOffset = 64, PixelFormatOffset = 88, MicrometersOffset = 100;

}  // namespace

TEmfHeader::TEmfHeader(const QByteArray& bytes) {
    TByteReader reader(bytes.constData(), static_cast<size_t>(bytes.size()));
    if (reader.Size() < MinHeaderSize || reader.U32() != HeaderType) {
        throw EInvalidGraphic("The file is not an enhanced metafile");
    }
    const uint32_t size = reader.U32();
    const QRectF bounds = TRecordFields::RectL(reader);
    const QRectF frame = TRecordFields::RectL(reader);
    if (size < MinHeaderSize || size > reader.Size() || reader.U32() != Signature) {
        throw EInvalidGraphic("The file is not an enhanced metafile");
    }
    reader.Seek(72);
    const double devicePixelsX = reader.I32();
    const double devicePixelsY = reader.I32();
    double millimetersX = reader.I32();
    double millimetersY = reader.I32();
    // Headers of the later form give the device's size in micrometres too, which writers fill
    // in exactly where the millimetres are rounded (157 for a device of 157.5). The header ends
    // where its description or pixel format begins, which some writers put right after the
    // basic fields; and a size that is not the millimetres' own, give or take one, is no size.
    reader.Seek(DescriptionOffset);
    const uint32_t descriptionLength = reader.U32();
    const uint32_t descriptionStart = reader.U32();
    reader.Seek(PixelFormatOffset);
    const uint32_t pixelFormatSize = reader.U32();
    const uint32_t pixelFormatStart = reader.U32();
    uint32_t headerEnd = size;
    if (descriptionLength != 0) {
        headerEnd = std::min(headerEnd, descriptionStart);
    }
    if (pixelFormatSize != 0) {
        headerEnd = std::min(headerEnd, pixelFormatStart);
    }
    if (headerEnd >= MicrometersOffset + 8) {
        reader.Seek(MicrometersOffset);
        const double micrometersX = reader.I32();
        const double micrometersY = reader.I32();
        if (std::abs(micrometersX / 1000 - millimetersX) <= 1 &&
            std::abs(micrometersY / 1000 - millimetersY) <= 1 && micrometersX > 0 &&
            micrometersY > 0) {
            millimetersX = micrometersX / 1000;
            millimetersY = micrometersY / 1000;
        }
    }

    const double frameWidth = frame.width();
    const double frameHeight = frame.height();
    if (frameWidth > 0 && frameHeight > 0 && devicePixelsX > 0 && devicePixelsY > 0 &&
        millimetersX > 0 && millimetersY > 0) {
        // The frame is in hundredths of a millimetre; the device and millimetre sizes of the
        // recording device turn it into that device's pixels.
        const double perUnitX = devicePixelsX / millimetersX / 100;
        const double perUnitY = devicePixelsY / millimetersY / 100;
        bounds_ = QRectF(frame.left() * perUnitX, frame.top() * perUnitY, frameWidth * perUnitX,
                         frameHeight * perUnitY);
        pixelSize_ = QSizeF(frameWidth / 2540 * 96, frameHeight / 2540 * 96);
        unitsPerInch_ = devicePixelsX / millimetersX * 25.4;
        return;
    }
    // The bounds are inclusive at both ends.
    const double width = bounds.width() + 1;
    const double height = bounds.height() + 1;
    if (width <= 0 || height <= 0) {
        throw EInvalidGraphic("The metafile gives no picture size");
    }
    bounds_ = QRectF(bounds.left(), bounds.top(), width, height);
    pixelSize_ = QSizeF(width, height);
}
