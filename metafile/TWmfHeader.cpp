/*
 * Finds a metafile's picture rectangle, its resolution and the start of its records. The
 * constructor takes the placeable header when its key is there, checks the standard header and,
 * only if no rectangle is known by then, scans the records for a window. It either ends with a
 * rectangle that is not empty and a resolution that is not zero, on which PixelSize relies, or
 * throws.
 */
#include "metafile/TWmfHeader.h"

#include <cmath>

#include "metafile/TMetafileLimits.h"
#include "metafile/TWmfRecords.h"
#include "platform/EInvalidGraphic.h"

namespace {

constexpr uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr size_t PlaceableSize = 22;
constexpr uint16_t HeaderWords = 9;
constexpr uint16_t SetWindowOrg = 0x020B;
constexpr uint16_t SetWindowExt = 0x020C;

}  // namespace

TWmfHeader::TWmfHeader(const QByteArray& bytes) {
    TByteReader reader(bytes.constData(), static_cast<size_t>(bytes.size()));
    if (reader.Size() >= 4 && reader.U32() == PlaceableKey) {
        ReadPlaceable(reader);
    } else {
        reader.Seek(0);
    }
    const size_t start = reader.Position();
    const uint16_t type = reader.U16();
    const uint16_t headerWords = reader.U16();
    if ((type != 1 && type != 2) || headerWords != HeaderWords) {
        throw EInvalidGraphic("The file is not a Windows metafile");
    }
    // Records begin at byte 18, or at byte 40 when the 22 bytes of the placeable header come
    // first.
    reader.Seek(start + HeaderWords * 2);
    records_ = reader.Take(reader.Remaining());
    if (bounds_.isNull()) {
        FindWindow();
    }
}

void TWmfHeader::ReadPlaceable(TByteReader& reader) {
    reader.Skip(2);
    const double left = reader.I16();
    const double top = reader.I16();
    const double right = reader.I16();
    const double bottom = reader.I16();
    unitsPerInch_ = reader.U16();
    reader.Seek(PlaceableSize);
    // Without normalizing, a box stored with top 100 and bottom 0 would have a negative height and
    // count as empty.
    bounds_ = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
    if (unitsPerInch_ == 0 || bounds_.isEmpty()) {
        throw EInvalidGraphic("The metafile's placeable header gives no picture size");
    }
}

// The scan stops at the first usable extent, so an origin set after it has no effect.
void TWmfHeader::FindWindow() {
    // Without the placeable header the picture is as large as the window the records map onto
    // it, in logical units drawn one to a pixel.
    QPointF origin(0, 0);
    bool originSet = false;
    TWmfRecords::ForEach(records_, [&](uint16_t function, TByteReader& params) {
        if (function == SetWindowOrg && !originSet && params.Size() >= 4) {
            const double y = params.I16();
            origin = QPointF(params.I16(), y);
            originSet = true;
        } else if (function == SetWindowExt && params.Size() >= 4) {
            const double height = params.I16();
            const double width = params.I16();
            // A zero extent is passed over, so a later usable one still counts.
            if (width != 0 && height != 0) {
                bounds_ = QRectF(origin, QSizeF(width, height)).normalized();
                return false;
            }
        }
        return true;
    });
    if (!bounds_.isNull()) {
        return;
    }
    throw EInvalidGraphic("The metafile gives no picture size");
}

// At 1440 units per inch a width of 2880 gives 2880 * 96 / 1440 = 192 pixels.
QSizeF TWmfHeader::PixelSize() const {
    return QSizeF(bounds_.width() * 96 / unitsPerInch_, bounds_.height() * 96 / unitsPerInch_);
}
