#include "metafile/TEmfHeader.h"

#include "metafile/TByteReader.h"
#include "metafile/TRecordFields.h"
#include "platform/EInvalidGraphic.h"

namespace {

constexpr uint32_t Signature = 0x464D4520;
constexpr uint32_t MinHeaderSize = 88;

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
    const double millimetersX = reader.I32();
    const double millimetersY = reader.I32();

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
