#include "metafile/TWmfPlayer.h"

#include <cmath>

#include "metafile/TAnsiText.h"
#include "metafile/TDibDecoder.h"
#include "metafile/TImageTarget.h"
#include "metafile/TMetafileLimits.h"
#include "metafile/TRecordFields.h"
#include "metafile/TWmfHeader.h"
#include "platform/Exception.h"

// Record functions, as [MS-WMF] numbers them.
namespace {

constexpr uint16_t kSetBkColor = 0x0201, kSetBkMode = 0x0102, kSetMapMode = 0x0103;
constexpr uint16_t kSetPolyFillMode = 0x0106, kSetTextColor = 0x0209, kSetTextAlign = 0x012E;
constexpr uint16_t kSetWindowOrg = 0x020B, kSetWindowExt = 0x020C, kSetViewportOrg = 0x020D;
constexpr uint16_t kSetViewportExt = 0x020E, kOffsetWindowOrg = 0x020F;
constexpr uint16_t kOffsetViewportOrg = 0x0211, kScaleWindowExt = 0x0410;
constexpr uint16_t kScaleViewportExt = 0x0412, kSaveDc = 0x001E, kRestoreDc = 0x0127;
constexpr uint16_t kExcludeClipRect = 0x0415, kIntersectClipRect = 0x0416;
constexpr uint16_t kOffsetClipRgn = 0x0220;

constexpr uint16_t kCreatePenIndirect = 0x02FA, kCreateBrushIndirect = 0x02FC;
constexpr uint16_t kCreateFontIndirect = 0x02FB, kDibCreatePatternBrush = 0x0142;
constexpr uint16_t kCreatePatternBrush = 0x01F9, kCreatePalette = 0x00F7;
constexpr uint16_t kCreateRegion = 0x06FF, kSelectObject = 0x012D, kDeleteObject = 0x01F0;

constexpr uint16_t kMoveTo = 0x0214, kLineTo = 0x0213, kPolyline = 0x0325, kPolygon = 0x0324;
constexpr uint16_t kPolyPolygon = 0x0538, kRectangle = 0x041B, kEllipse = 0x0418;
constexpr uint16_t kRoundRect = 0x061C, kArc = 0x0817, kChord = 0x0830, kPie = 0x081A;
constexpr uint16_t kSetPixel = 0x041F, kTextOut = 0x0521, kExtTextOut = 0x0A32;

constexpr uint16_t kPatBlt = 0x061D, kBitBlt = 0x0922, kStretchBlt = 0x0B23;
constexpr uint16_t kDibBitBlt = 0x0940, kDibStretchBlt = 0x0B41, kStretchDib = 0x0F43;
constexpr uint16_t kSetDibToDev = 0x0D33;

constexpr uint16_t kTextOpaque = 0x0002, kTextClipped = 0x0004;
constexpr size_t kRecordHeaderSize = 6;

// Most WMF records give a point as y before x.
QPointF ReadYX(TByteReader& p) {
    const double y = p.I16();
    return QPointF(p.I16(), y);
}

// A rectangle stored as bottom, right, top, left.
QRectF ReadBox(TByteReader& p) {
    const double bottom = p.I16();
    const double right = p.I16();
    const double top = p.I16();
    const double left = p.I16();
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QPolygonF ReadPoints(TByteReader& p, size_t count) {
    return TRecordFields::Points(p, count, true);
}

// A rectangle whose size is given as width and height after its corner, both y first.
QRectF ReadSizedRect(TByteReader& p) {
    const double height = p.I16();
    const double width = p.I16();
    const QPointF corner = ReadYX(p);
    return QRectF(corner, QSizeF(width, height));
}

}  // namespace

QImage TWmfPlayer::Render(const QByteArray& bytes) {
    const TWmfHeader header(bytes);
    TImageTarget target(header.Bounds(), header.PixelSize());
    {
        TMetafileCanvas canvas(target.Image(), target.ReferenceToImage());
        // The picture's rectangle is mapped onto the image as a program playing the file into a
        // frame would do: the window starts as that rectangle, so that records which set only
        // the window map it onto the whole picture.
        TDeviceContext& dc = canvas.Dc();
        dc.mapMode = TDeviceContext::kMapAnisotropic;
        dc.unitsPerInch = header.UnitsPerInch();
        dc.windowOrg = dc.viewportOrg = header.Bounds().topLeft();
        dc.windowExt = dc.viewportExt = QPointF(header.Bounds().width(), header.Bounds().height());
        TWmfPlayer player(canvas);
        player.Play(header.Records());
    }
    return target.Image();
}

uint16_t TWmfPlayer::NextRecord(TByteReader& records, TByteReader& params) {
    const size_t start = records.Position();
    const uint64_t sizeWords = records.U32();
    const uint16_t function = records.U16();
    const uint64_t size = sizeWords * 2;
    if (size < kRecordHeaderSize || size - kRecordHeaderSize > records.Remaining()) {
        throw EInvalidGraphic("A metafile record runs past the end of the file");
    }
    params = records.Slice(start + kRecordHeaderSize, size - kRecordHeaderSize);
    records.Seek(start + size);
    return function;
}

void TWmfPlayer::Play(TByteReader records) {
    for (size_t count = 0; count < TMetafileLimits::kMaxRecords; ++count) {
        if (records.Remaining() == 0) {
            throw EInvalidGraphic("The metafile ends before its last record");
        }
        TByteReader params;
        const uint16_t function = NextRecord(records, params);
        if (function == kEof) {
            return;
        }
        PlayRecord(function, static_cast<uint32_t>(params.Size() / 2 + 3), params);
    }
    throw EInvalidGraphic("The metafile has too many records");
}

void TWmfPlayer::PlayRecord(uint16_t function, uint32_t sizeWords, TByteReader& p) {
    // Records this player does not know, such as escapes, palettes and regions, are skipped by
    // their size.
    if (PlayState(function, p) || PlayObject(function, p) || PlayShape(function, p)) {
        return;
    }
    PlayBitmap(function, sizeWords, p);
}

bool TWmfPlayer::PlayState(uint16_t function, TByteReader& p) {
    TDeviceContext& dc = canvas_.Dc();
    switch (function) {
        case kSetBkColor:
            dc.backgroundColor = TRecordFields::Color(p);
            return true;
        case kSetBkMode:
            dc.opaqueBackground = p.U16() == 2;
            return true;
        case kSetMapMode:
            dc.SetMapMode(p.U16());
            return true;
        case kSetPolyFillMode:
            dc.fillRule = p.U16() == 2 ? Qt::WindingFill : Qt::OddEvenFill;
            return true;
        case kSetTextColor:
            dc.textColor = TRecordFields::Color(p);
            return true;
        case kSetTextAlign:
            dc.textAlign = p.U16();
            return true;
        case kSetWindowOrg:
            dc.windowOrg = ReadYX(p);
            return true;
        case kSetViewportOrg:
            dc.viewportOrg = ReadYX(p);
            return true;
        case kSetWindowExt:
        case kSetViewportExt: {
            // Windows refuses an extent of zero, which would make the mapping singular.
            const QPointF ext = ReadYX(p);
            if (ext.x() != 0 && ext.y() != 0) {
                (function == kSetWindowExt ? dc.windowExt : dc.viewportExt) = ext;
            }
            return true;
        }
        case kOffsetWindowOrg:
            dc.windowOrg += ReadYX(p);
            return true;
        case kOffsetViewportOrg:
            dc.viewportOrg += ReadYX(p);
            return true;
        case kScaleWindowExt:
        case kScaleViewportExt: {
            const double yDenom = p.I16();
            const double yNum = p.I16();
            const double xDenom = p.I16();
            const double xNum = p.I16();
            if (yDenom != 0 && xDenom != 0 && yNum != 0 && xNum != 0) {
                QPointF& ext = function == kScaleWindowExt ? dc.windowExt : dc.viewportExt;
                ext = QPointF(ext.x() * xNum / xDenom, ext.y() * yNum / yDenom);
            }
            return true;
        }
        case kSaveDc:
            canvas_.Save();
            return true;
        case kRestoreDc:
            canvas_.Restore(p.I16());
            return true;
        case kExcludeClipRect:
            canvas_.ExcludeClipRect(ReadBox(p));
            return true;
        case kIntersectClipRect:
            canvas_.IntersectClipRect(ReadBox(p));
            return true;
        case kOffsetClipRgn:
            canvas_.OffsetClip(ReadYX(p));
            return true;
        default:
            return false;
    }
}

bool TWmfPlayer::PlayObject(uint16_t function, TByteReader& p) {
    switch (function) {
        case kCreatePenIndirect: {
            TGdiPen pen;
            pen.style = p.U16();
            pen.width = std::abs(p.I16());
            p.Skip(2);
            pen.color = TRecordFields::Color(p);
            objects_.Add(pen);
            return true;
        }
        case kCreateBrushIndirect: {
            TGdiBrush brush;
            brush.style = p.U16();
            brush.color = TRecordFields::Color(p);
            brush.hatch = p.U16();
            objects_.Add(brush);
            return true;
        }
        case kCreateFontIndirect: {
            TGdiFont font;
            font.height = p.I16();
            font.width = p.I16();
            font.escapement = p.I16();
            p.Skip(2);
            font.weight = p.I16();
            font.italic = p.U8() != 0;
            font.underline = p.U8() != 0;
            font.strikeOut = p.U8() != 0;
            font.charset = p.U8();
            p.Skip(4);
            const size_t length = std::min<size_t>(p.Remaining(), 32);
            const char* face = p.Bytes(length);
            font.face = QString::fromLatin1(face, static_cast<qsizetype>(qstrnlen(face, length)));
            objects_.Add(font);
            return true;
        }
        case kDibCreatePatternBrush: {
            TGdiBrush brush;
            brush.style = p.U16();
            const uint16_t usage = p.U16();
            brush.pattern = TDibDecoder::DecodePacked(p.Take(p.Remaining()), usage);
            brush.color = Qt::gray;
            objects_.Add(brush);
            return true;
        }
        case kCreatePatternBrush: {
            // The old device-dependent pattern bitmaps are not decoded; a grey brush stands in
            // for the pattern, most often a dither of two colours.
            TGdiBrush brush;
            brush.color = Qt::gray;
            objects_.Add(brush);
            return true;
        }
        case kCreatePalette:
        case kCreateRegion:
            // These objects are not drawn with, but each takes a slot of the table.
            objects_.Add(std::monostate());
            return true;
        case kSelectObject:
            if (const TGdiObject* object = objects_.Find(p.U16())) {
                canvas_.Select(*object);
            }
            return true;
        case kDeleteObject:
            objects_.Remove(p.U16());
            return true;
        default:
            return false;
    }
}

bool TWmfPlayer::PlayShape(uint16_t function, TByteReader& p) {
    switch (function) {
        case kMoveTo:
            canvas_.MoveTo(ReadYX(p));
            return true;
        case kLineTo:
            canvas_.LineTo(ReadYX(p));
            return true;
        case kPolyline:
        case kPolygon: {
            const QPolygonF points = ReadPoints(p, static_cast<uint16_t>(p.I16()));
            function == kPolygon ? canvas_.Polygon(points) : canvas_.Polyline(points);
            return true;
        }
        case kPolyPolygon: {
            const size_t count = p.U16();
            if (!p.Holds(count, 2)) {
                throw EInvalidGraphic("The metafile holds a damaged polygon");
            }
            std::vector<size_t> sizes(count);
            for (size_t& size : sizes) {
                size = p.U16();
            }
            std::vector<QPolygonF> polygons;
            for (size_t size : sizes) {
                polygons.push_back(ReadPoints(p, size));
            }
            canvas_.PolyPolygon(polygons);
            return true;
        }
        case kRectangle:
            canvas_.Rectangle(ReadBox(p));
            return true;
        case kEllipse:
            canvas_.Ellipse(ReadBox(p));
            return true;
        case kRoundRect: {
            const double height = p.I16();
            const double width = p.I16();
            canvas_.RoundRect(ReadBox(p), QSizeF(width, height));
            return true;
        }
        case kArc:
        case kChord:
        case kPie: {
            const QPointF end = ReadYX(p);
            const QPointF start = ReadYX(p);
            const QRectF box = ReadBox(p);
            const auto kind = function == kArc     ? TMetafileCanvas::ArcKind::kArc
                              : function == kChord ? TMetafileCanvas::ArcKind::kChord
                                                   : TMetafileCanvas::ArcKind::kPie;
            canvas_.Arc(kind, box, start, end);
            return true;
        }
        case kSetPixel: {
            const QColor color = TRecordFields::Color(p);
            canvas_.SetPixel(ReadYX(p), color);
            return true;
        }
        case kTextOut:
            PlayTextOut(p);
            return true;
        case kExtTextOut:
            PlayExtTextOut(p);
            return true;
        default:
            return false;
    }
}

void TWmfPlayer::PlayTextOut(TByteReader& p) {
    const size_t length = p.U16();
    TTextRun run;
    run.text = TAnsiText::Decode(p.Bytes(length), length);
    p.Skip(length % 2);
    run.reference = ReadYX(p);
    canvas_.Text(run);
}

void TWmfPlayer::PlayExtTextOut(TByteReader& p) {
    TTextRun run;
    run.reference = ReadYX(p);
    const size_t length = static_cast<uint16_t>(p.I16());
    const uint16_t options = p.U16();
    if ((options & (kTextOpaque | kTextClipped)) != 0) {
        const double left = p.I16();
        const double top = p.I16();
        const double right = p.I16();
        const double bottom = p.I16();
        const QRectF rect(QPointF(left, top), QPointF(right, bottom));
        if (options & kTextOpaque) {
            run.opaqueRect = rect;
        }
        if (options & kTextClipped) {
            run.clipRect = rect;
        }
    }
    run.text = TAnsiText::Decode(p.Bytes(length), length);
    p.Skip(std::min(length % 2, p.Remaining()));
    // The advances are optional; writers that give them give one for each byte.
    if (p.Holds(length, 2) && length > 0) {
        run.advances.resize(length);
        for (double& advance : run.advances) {
            advance = p.I16();
        }
    }
    canvas_.Text(run);
}

bool TWmfPlayer::PlayBitmap(uint16_t function, uint32_t sizeWords, TByteReader& p) {
    // The bitmap records have a second form without a bitmap, told apart by the size that the
    // high byte of the function gives; that form fills with the brush.
    const bool withoutBitmap = sizeWords == static_cast<uint32_t>((function >> 8) + 3);
    switch (function) {
        case kPatBlt: {
            const uint32_t rop = p.U32();
            canvas_.PatternBlt(ReadSizedRect(p), rop);
            return true;
        }
        case kBitBlt:
        case kDibBitBlt: {
            const uint32_t rop = p.U32();
            const QPointF source = ReadYX(p);
            if (withoutBitmap) {
                p.Skip(2);
            }
            const QRectF dest = ReadSizedRect(p);
            if (withoutBitmap) {
                canvas_.PatternBlt(dest, rop);
            } else if (function == kDibBitBlt) {
                PlayStretchDib(dest, QRectF(source, dest.size()), rop, TDibDecoder::kRgbColors, p);
            }
            return true;
        }
        case kStretchBlt:
        case kDibStretchBlt: {
            const uint32_t rop = p.U32();
            const double sourceHeight = p.I16();
            const double sourceWidth = p.I16();
            const QPointF source = ReadYX(p);
            if (withoutBitmap) {
                p.Skip(2);
            }
            const QRectF dest = ReadSizedRect(p);
            if (withoutBitmap) {
                canvas_.PatternBlt(dest, rop);
            } else if (function == kDibStretchBlt) {
                PlayStretchDib(dest, QRectF(source, QSizeF(sourceWidth, sourceHeight)), rop,
                               TDibDecoder::kRgbColors, p);
            }
            return true;
        }
        case kStretchDib: {
            const uint32_t rop = p.U32();
            const uint16_t usage = p.U16();
            const double sourceHeight = p.I16();
            const double sourceWidth = p.I16();
            const QPointF source = ReadYX(p);
            const QRectF dest = ReadSizedRect(p);
            PlayStretchDib(dest, QRectF(source, QSizeF(sourceWidth, sourceHeight)), rop, usage, p);
            return true;
        }
        case kSetDibToDev: {
            const uint16_t usage = p.U16();
            p.Skip(4);
            const QPointF source = ReadYX(p);
            const QRectF dest = ReadSizedRect(p);
            PlayStretchDib(dest, QRectF(source, dest.size()), TMetafileCanvas::kRopSrcCopy, usage,
                           p);
            return true;
        }
        default:
            return false;
    }
}

void TWmfPlayer::PlayStretchDib(const QRectF& dest, const QRectF& source, uint32_t rop,
                                uint32_t usage, TByteReader& p) {
    const QImage bitmap = TDibDecoder::DecodePacked(p.Take(p.Remaining()), usage);
    canvas_.Bitmap(dest, bitmap, source, rop);
}
