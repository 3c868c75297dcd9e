/*
 * Renders an enhanced metafile into an image. The header gives the picture's bounds, from which an
 * image and a canvas over it are set up; the records are then walked in file order, each cut out
 * as a reader of its own and offered to one group of handlers after another until one takes it.
 * State, mapping, clipping and object records change what the canvas holds, and later drawing
 * depends on it, so no record may be moved or played twice. When TEmfPlusPlayer reports that it
 * plays the file, comment records go to it, while the others still take the usual path.
 */
#include "metafile/TEmfPlayer.h"

#include <cmath>
#include <vector>

#include "metafile/TEmfHeader.h"
#include "metafile/TImageTarget.h"
#include "metafile/TMetafileLimits.h"
#include "metafile/TRecordFields.h"
#include "platform/EInvalidGraphic.h"

// Record types, as [MS-EMF] numbers them.
namespace {

constexpr uint32_t Eof = 14, Comment = 70;
constexpr uint32_t SetWindowExtEx = 9, SetWindowOrgEx = 10, SetViewportExtEx = 11;
constexpr uint32_t SetViewportOrgEx = 12, SetMapMode = 17, ScaleViewportExtEx = 31;
constexpr uint32_t ScaleWindowExtEx = 32, SetWorldTransform = 35;
constexpr uint32_t ModifyWorldTransform = 36;
constexpr uint32_t SetBkMode = 18, SetPolyFillMode = 19, SetTextAlign = 22;
constexpr uint32_t SetTextColor = 24, SetBkColor = 25, SaveDc = 33, RestoreDc = 34;
constexpr uint32_t SetArcDirection = 57, SetStretchBltMode = 21, SetRop2 = 20;
constexpr uint32_t OffsetClipRgn = 26, ExcludeClipRect = 29, IntersectClipRect = 30;
constexpr uint32_t BeginPath = 59, EndPath = 60, CloseFigure = 61, FillPath = 62;
constexpr uint32_t StrokeAndFillPath = 63, StrokePath = 64, SelectClipPath = 67;
constexpr uint32_t AbortPath = 68, ExtSelectClipRgn = 75;

constexpr uint32_t WorldIdentity = 1, WorldLeftMultiply = 2, WorldRightMultiply = 3;
constexpr uint32_t WorldSet = 4;
constexpr size_t RecordHeaderSize = 8;
constexpr size_t RegionHeaderSize = 32;

// Windows refuses world transforms that cannot be inverted; so do the players, and also those
// that are not finite.
bool Usable(const QTransform& t) {
    const double values[] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
    for (double v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    // Finite entries are not enough: their products can overflow, and a flattening transform has
    // no inverse. For 2, 4, 1, 2 the determinant is 2 * 2 - 4 * 1 = 0, so it is refused.
    const double det = t.determinant();
    return std::isfinite(det) && det != 0;
}

// The values are read in a loop because C++ leaves the order of evaluating function arguments
// open; six reads inside the constructor call could land in the wrong places.
QTransform ReadXForm(TByteReader& record) {
    double values[6];
    for (double& v : values) {
        v = record.F32();
    }
    return QTransform(values[0], values[1], values[2], values[3], values[4], values[5]);
}

// The cast relies on the enum using the file's numbers 1 to 5. Anything else, such as 0 or 9,
// becomes Copy.
TMetafileCanvas::ClipMode ClipMode(uint32_t mode) {
    return mode >= 1 && mode <= 5 ? static_cast<TMetafileCanvas::ClipMode>(mode)
                                  : TMetafileCanvas::ClipMode::Copy;
}

}  // namespace

// Renders at the size the header asks for. The header is read here for that size and once more by
// the other overload.
QImage TEmfPlayer::Render(const QByteArray& bytes, double* work) {
    return Render(bytes, work, TEmfHeader(bytes).PixelSize());
}

QImage TEmfPlayer::Render(const QByteArray& bytes, double* work, QSizeF pixels) {
    const TEmfHeader header(bytes);
    TImageTarget target(header.Bounds(), pixels);
    {
        // The block ends the canvas's life before the image is returned, so whatever it does on
        // destruction is done by then.
        TMetafileCanvas canvas(target.Image(), target.ReferenceToImage());
        canvas.Dc().UnitsPerInch = header.UnitsPerInch();
        TEmfPlayer player(canvas);
        player.Play(TByteReader(bytes.constData(), static_cast<size_t>(bytes.size())));
        // The caller may pass null, and gets no figure when playing throws.
        if (work) {
            *work = canvas.Work();
        }
    }
    return target.Image();
}

// Returns only at an end-of-file record, whatever bytes follow it. Running out of bytes or
// reaching the record limit first throws, so a truncated file gives no partial picture.
void TEmfPlayer::Play(TByteReader file) {
    drawsPlus_ = TEmfPlusPlayer::Plays(file);
    for (size_t count = 0; count < TMetafileLimits::MaxRecords; ++count) {
        if (file.Remaining() == 0) {
            throw EInvalidGraphic("The metafile ends before its last record");
        }
        const size_t start = file.Position();
        const uint32_t type = file.U32();
        const uint32_t size = file.U32();
        // A record's size includes its own 8 bytes of type and size, which have been read already:
        // a size of 20 needs 12 more bytes. Testing for less than 8 first keeps the subtraction
        // from wrapping, and ensures that the walk moves forward.
        if (size < RecordHeaderSize || size - RecordHeaderSize > file.Remaining()) {
            throw EInvalidGraphic("A metafile record runs past the end of the file");
        }
        // The slice starts at the record's first byte, not after its head, because offsets stored
        // inside records count from there.
        TByteReader record = file.Slice(start, size);
        record.Seek(RecordHeaderSize);
        // The next record is found by size alone, so it does not matter how much of this one its
        // handler reads.
        file.Seek(start + size);
        if (type == Eof) {
            return;
        }
        PlayRecord(type, record);
    }
    throw EInvalidGraphic("The metafile has too many records");
}

void TEmfPlayer::PlayRecord(uint32_t type, TByteReader& record) {
    if (type == Comment && drawsPlus_) {
        plus_.PlayComment(record);
        return;
    }
    // Records this player does not know, such as other comments and colour management, are
    // skipped by their size.
    if (PlayState(type, record) || PlayMapping(type, record) || PlayClipAndPath(type, record) ||
        objects_.Play(type, record)) {
        return;
    }
    drawing_.Play(type, record);
}

// Like the other handlers tried before drawing_, this reads from the record only once the type
// matches, so after a false answer the next handler finds it untouched.
bool TEmfPlayer::PlayState(uint32_t type, TByteReader& record) {
    TDeviceContext& dc = canvas_.Dc();
    switch (type) {
        case SetBkMode:
            // The file numbers this choice 1 and 2, as it does the fill mode and arc direction
            // below; any value but 2 counts as the first.
            dc.OpaqueBackground = record.U32() == 2;
            return true;
        case SetPolyFillMode:
            dc.FillRule = record.U32() == 2 ? Qt::WindingFill : Qt::OddEvenFill;
            return true;
        case SetTextAlign:
            dc.TextAlign = record.U32();
            return true;
        case SetTextColor:
            dc.TextColor = TRecordFields::Color(record);
            return true;
        case SetBkColor:
            dc.BackgroundColor = TRecordFields::Color(record);
            return true;
        case SetArcDirection:
            dc.ClockwiseArcs = record.U32() == 2;
            return true;
        case SetStretchBltMode:
            dc.StretchMode = record.U32();
            return true;
        case SetRop2:
            dc.Mix = record.U32();
            return true;
        case SaveDc:
            canvas_.Save();
            return true;
        case RestoreDc:
            // The number is signed because it counts back from the present state: -1 means the
            // latest save.
            canvas_.Restore(record.I32());
            return true;
        default:
            return false;
    }
}

bool TEmfPlayer::PlayMapping(uint32_t type, TByteReader& record) {
    TDeviceContext& dc = canvas_.Dc();
    switch (type) {
        case SetMapMode:
            dc.SetMapMode(static_cast<int>(record.U32()));
            return true;
        case SetWindowOrgEx:
            dc.WindowOrg = TRecordFields::PointL(record);
            return true;
        case SetViewportOrgEx:
            dc.ViewportOrg = TRecordFields::PointL(record);
            return true;
        case SetWindowExtEx:
            dc.SetExtent(TDeviceContext::Extent::Window, TRecordFields::PointL(record));
            return true;
        case SetViewportExtEx:
            dc.SetExtent(TDeviceContext::Extent::Viewport, TRecordFields::PointL(record));
            return true;
        case ScaleViewportExtEx:
        case ScaleWindowExtEx: {
            // The record holds the numerator and denominator for x, then those for y.
            const QPointF x = TRecordFields::PointL(record);
            const QPointF y = TRecordFields::PointL(record);
            // The pairs are regrouped by role: values 1, 2, 3, 4 are read as (1, 2) and (3, 4),
            // and passed as numerators (1, 3) and denominators (2, 4).
            dc.ScaleExtent(type == ScaleWindowExtEx ? TDeviceContext::Extent::Window
                                                    : TDeviceContext::Extent::Viewport,
                           QPointF(x.x(), y.x()), QPointF(x.y(), y.y()));
            return true;
        }
        case SetWorldTransform:
            ModifyWorld(ReadXForm(record), WorldSet);
            return true;
        case ModifyWorldTransform: {
            // The transform is read in a statement of its own because the mode lies behind it in
            // the record.
            const QTransform xform = ReadXForm(record);
            ModifyWorld(xform, record.U32());
            return true;
        }
        default:
            return false;
    }
}

// Changes the world transform, or leaves it as it was when the mode is unknown or the outcome is
// unusable. Setting a transform comes through here too, to get the same check.
void TEmfPlayer::ModifyWorld(const QTransform& xform, uint32_t mode) {
    QTransform& world = canvas_.Dc().World;
    QTransform result;
    switch (mode) {
        case WorldIdentity:
            world = QTransform();
            return;
        case WorldLeftMultiply:
            // Qt applies the left factor first. With a world that doubles and a new shift of 10,
            // the point 5 goes to (5 + 10) * 2 = 30 here, but to 5 * 2 + 10 = 20 when multiplied
            // from the right.
            result = xform * world;
            break;
        case WorldRightMultiply:
            result = world * xform;
            break;
        case WorldSet:
            result = xform;
            break;
        default:
            return;
    }
    // Both are tested, since two usable transforms can still overflow when multiplied, and
    // rounding can hide a factor's zero determinant in the product.
    if (Usable(xform) && Usable(result)) {
        world = result;
    }
}

bool TEmfPlayer::PlayClipAndPath(uint32_t type, TByteReader& record) {
    switch (type) {
        case ExcludeClipRect:
            canvas_.ExcludeClipRect(TRecordFields::RectL(record));
            return true;
        case IntersectClipRect:
            canvas_.IntersectClipRect(TRecordFields::RectL(record));
            return true;
        case OffsetClipRgn:
            canvas_.OffsetClip(TRecordFields::PointL(record));
            return true;
        case ExtSelectClipRgn:
            PlayClipRegion(record);
            return true;
        case BeginPath:
            canvas_.BeginPath();
            return true;
        case EndPath:
            canvas_.EndPath();
            return true;
        case CloseFigure:
            canvas_.CloseFigure();
            return true;
        case AbortPath:
            canvas_.AbortPath();
            return true;
        case FillPath:
            canvas_.FillPath();
            return true;
        case StrokePath:
            canvas_.StrokePath();
            return true;
        case StrokeAndFillPath:
            canvas_.StrokeAndFillPath();
            return true;
        case SelectClipPath:
            canvas_.SelectClipPath(ClipMode(record.U32()));
            return true;
        default:
            return false;
    }
}

void TEmfPlayer::PlayClipRegion(TByteReader& record) {
    const uint32_t dataSize = record.U32();
    const TMetafileCanvas::ClipMode mode = ClipMode(record.U32());
    // Too little data for a region header means that the record has no region. The false flag
    // keeps this apart from a region of zero rectangles, which reaches the last call with true.
    if (dataSize < RegionHeaderSize) {
        canvas_.CombineClip({}, false, mode);
        return;
    }
    TByteReader data = record.Take(dataSize);
    data.Skip(8);
    const size_t count = data.U32();
    // Passes the rectangles' byte size and their bounding box, which ends the 32-byte header: 8 +
    // 4 + 20.
    data.Skip(20);
    // The count comes from the file, so it is checked before it sizes the vector. At 16 bytes a
    // rectangle, 64 bytes of data leave 32 after the header, room for 2; a count of 3 throws.
    if (count > TMetafileLimits::MaxPolygons || !data.Holds(count, 16)) {
        throw EInvalidGraphic("The metafile holds a damaged clipping region");
    }
    std::vector<QRectF> rects;
    rects.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        rects.push_back(TRecordFields::RectL(data));
    }
    canvas_.CombineClip(rects, true, mode);
}
