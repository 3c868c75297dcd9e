#include "metafile/TEmfPlayer.h"

#include <cmath>
#include <vector>

#include "metafile/TEmfHeader.h"
#include "metafile/TImageTarget.h"
#include "metafile/TMetafileLimits.h"
#include "metafile/TRecordFields.h"
#include "platform/Exception.h"

// Record types, as [MS-EMF] numbers them.
namespace {

constexpr uint32_t kEof = 14, kComment = 70;
constexpr uint32_t kSetWindowExtEx = 9, kSetWindowOrgEx = 10, kSetViewportExtEx = 11;
constexpr uint32_t kSetViewportOrgEx = 12, kSetMapMode = 17, kScaleViewportExtEx = 31;
constexpr uint32_t kScaleWindowExtEx = 32, kSetWorldTransform = 35;
constexpr uint32_t kModifyWorldTransform = 36;
constexpr uint32_t kSetBkMode = 18, kSetPolyFillMode = 19, kSetTextAlign = 22;
constexpr uint32_t kSetTextColor = 24, kSetBkColor = 25, kSaveDc = 33, kRestoreDc = 34;
constexpr uint32_t kSetArcDirection = 57, kSetStretchBltMode = 21, kSetRop2 = 20;
constexpr uint32_t kOffsetClipRgn = 26, kExcludeClipRect = 29, kIntersectClipRect = 30;
constexpr uint32_t kBeginPath = 59, kEndPath = 60, kCloseFigure = 61, kFillPath = 62;
constexpr uint32_t kStrokeAndFillPath = 63, kStrokePath = 64, kSelectClipPath = 67;
constexpr uint32_t kAbortPath = 68, kExtSelectClipRgn = 75;

constexpr uint32_t kWorldIdentity = 1, kWorldLeftMultiply = 2, kWorldRightMultiply = 3;
constexpr uint32_t kWorldSet = 4;
constexpr size_t kRecordHeaderSize = 8;
constexpr size_t kRegionHeaderSize = 32;

// Windows refuses world transforms that cannot be inverted; so do the players, and also those
// that are not finite.
bool Usable(const QTransform& t) {
    const double values[] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
    for (double v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    const double det = t.determinant();
    return std::isfinite(det) && det != 0;
}

QTransform ReadXForm(TByteReader& record) {
    double values[6];
    for (double& v : values) {
        v = record.F32();
    }
    return QTransform(values[0], values[1], values[2], values[3], values[4], values[5]);
}

TMetafileCanvas::ClipMode ClipMode(uint32_t mode) {
    return mode >= 1 && mode <= 5 ? static_cast<TMetafileCanvas::ClipMode>(mode)
                                  : TMetafileCanvas::ClipMode::kCopy;
}

}  // namespace

QImage TEmfPlayer::Render(const QByteArray& bytes) {
    const TEmfHeader header(bytes);
    TImageTarget target(header.Bounds(), header.PixelSize());
    {
        TMetafileCanvas canvas(target.Image(), target.ReferenceToImage());
        canvas.Dc().unitsPerInch = header.UnitsPerInch();
        TEmfPlayer player(canvas);
        player.Play(TByteReader(bytes.constData(), static_cast<size_t>(bytes.size())));
    }
    return target.Image();
}

void TEmfPlayer::Play(TByteReader file) {
    drawsPlus_ = TEmfPlusPlayer::Plays(file);
    for (size_t count = 0; count < TMetafileLimits::kMaxRecords; ++count) {
        if (file.Remaining() == 0) {
            throw EInvalidGraphic("The metafile ends before its last record");
        }
        const size_t start = file.Position();
        const uint32_t type = file.U32();
        const uint32_t size = file.U32();
        if (size < kRecordHeaderSize || size - kRecordHeaderSize > file.Remaining()) {
            throw EInvalidGraphic("A metafile record runs past the end of the file");
        }
        TByteReader record = file.Slice(start, size);
        record.Seek(kRecordHeaderSize);
        file.Seek(start + size);
        if (type == kEof) {
            return;
        }
        PlayRecord(type, record);
    }
    throw EInvalidGraphic("The metafile has too many records");
}

void TEmfPlayer::PlayRecord(uint32_t type, TByteReader& record) {
    if (type == kComment && drawsPlus_) {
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

bool TEmfPlayer::PlayState(uint32_t type, TByteReader& record) {
    TDeviceContext& dc = canvas_.Dc();
    switch (type) {
        case kSetBkMode:
            dc.opaqueBackground = record.U32() == 2;
            return true;
        case kSetPolyFillMode:
            dc.fillRule = record.U32() == 2 ? Qt::WindingFill : Qt::OddEvenFill;
            return true;
        case kSetTextAlign:
            dc.textAlign = record.U32();
            return true;
        case kSetTextColor:
            dc.textColor = TRecordFields::Color(record);
            return true;
        case kSetBkColor:
            dc.backgroundColor = TRecordFields::Color(record);
            return true;
        case kSetArcDirection:
            dc.clockwiseArcs = record.U32() == 2;
            return true;
        case kSetStretchBltMode:
            dc.stretchMode = record.U32();
            return true;
        case kSetRop2:
            dc.mix = record.U32();
            return true;
        case kSaveDc:
            canvas_.Save();
            return true;
        case kRestoreDc:
            canvas_.Restore(record.I32());
            return true;
        default:
            return false;
    }
}

bool TEmfPlayer::PlayMapping(uint32_t type, TByteReader& record) {
    TDeviceContext& dc = canvas_.Dc();
    switch (type) {
        case kSetMapMode:
            dc.SetMapMode(static_cast<int>(record.U32()));
            return true;
        case kSetWindowOrgEx:
            dc.windowOrg = TRecordFields::PointL(record);
            return true;
        case kSetViewportOrgEx:
            dc.viewportOrg = TRecordFields::PointL(record);
            return true;
        case kSetWindowExtEx:
            dc.SetExtent(TDeviceContext::Extent::kWindow, TRecordFields::PointL(record));
            return true;
        case kSetViewportExtEx:
            dc.SetExtent(TDeviceContext::Extent::kViewport, TRecordFields::PointL(record));
            return true;
        case kScaleViewportExtEx:
        case kScaleWindowExtEx: {
            // The record holds the numerator and denominator for x, then those for y.
            const QPointF x = TRecordFields::PointL(record);
            const QPointF y = TRecordFields::PointL(record);
            dc.ScaleExtent(type == kScaleWindowExtEx ? TDeviceContext::Extent::kWindow
                                                     : TDeviceContext::Extent::kViewport,
                           QPointF(x.x(), y.x()), QPointF(x.y(), y.y()));
            return true;
        }
        case kSetWorldTransform:
            ModifyWorld(ReadXForm(record), kWorldSet);
            return true;
        case kModifyWorldTransform: {
            const QTransform xform = ReadXForm(record);
            ModifyWorld(xform, record.U32());
            return true;
        }
        default:
            return false;
    }
}

void TEmfPlayer::ModifyWorld(const QTransform& xform, uint32_t mode) {
    QTransform& world = canvas_.Dc().world;
    QTransform result;
    switch (mode) {
        case kWorldIdentity:
            world = QTransform();
            return;
        case kWorldLeftMultiply:
            result = xform * world;
            break;
        case kWorldRightMultiply:
            result = world * xform;
            break;
        case kWorldSet:
            result = xform;
            break;
        default:
            return;
    }
    if (Usable(xform) && Usable(result)) {
        world = result;
    }
}

bool TEmfPlayer::PlayClipAndPath(uint32_t type, TByteReader& record) {
    switch (type) {
        case kExcludeClipRect:
            canvas_.ExcludeClipRect(TRecordFields::RectL(record));
            return true;
        case kIntersectClipRect:
            canvas_.IntersectClipRect(TRecordFields::RectL(record));
            return true;
        case kOffsetClipRgn:
            canvas_.OffsetClip(TRecordFields::PointL(record));
            return true;
        case kExtSelectClipRgn:
            PlayClipRegion(record);
            return true;
        case kBeginPath:
            canvas_.BeginPath();
            return true;
        case kEndPath:
            canvas_.EndPath();
            return true;
        case kCloseFigure:
            canvas_.CloseFigure();
            return true;
        case kAbortPath:
            canvas_.AbortPath();
            return true;
        case kFillPath:
            canvas_.FillPath();
            return true;
        case kStrokePath:
            canvas_.StrokePath();
            return true;
        case kStrokeAndFillPath:
            canvas_.StrokeAndFillPath();
            return true;
        case kSelectClipPath:
            canvas_.SelectClipPath(ClipMode(record.U32()));
            return true;
        default:
            return false;
    }
}

void TEmfPlayer::PlayClipRegion(TByteReader& record) {
    const uint32_t dataSize = record.U32();
    const TMetafileCanvas::ClipMode mode = ClipMode(record.U32());
    if (dataSize < kRegionHeaderSize) {
        canvas_.CombineClip({}, false, mode);
        return;
    }
    TByteReader data = record.Take(dataSize);
    data.Skip(8);
    const size_t count = data.U32();
    data.Skip(20);
    if (count > TMetafileLimits::kMaxPolygons || !data.Holds(count, 16)) {
        throw EInvalidGraphic("The metafile holds a damaged clipping region");
    }
    std::vector<QRectF> rects;
    rects.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        rects.push_back(TRecordFields::RectL(data));
    }
    canvas_.CombineClip(rects, true, mode);
}
