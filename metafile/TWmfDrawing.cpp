/*
 * Turns drawing records into calls on the canvas. Play offers a record to the shapes and text
 * first and to the bitmaps next; a function that neither knows has no effect. The order of the
 * reads is the layout of the record, so fields go into locals where the canvas takes them in
 * another order or C++ leaves the order of argument evaluation open. Font and palette come from
 * the canvas's device context, as earlier records left them.
 */
#include "metafile/TWmfDrawing.h"

#include <vector>

#include "metafile/TDibDecoder.h"
#include "metafile/TFontText.h"
#include "metafile/TRasterPainter.h"
#include "metafile/TRecordFields.h"
#include "platform/EInvalidGraphic.h"

// Record functions, as [MS-WMF] numbers them.
namespace {

constexpr uint16_t MoveTo = 0x0214, LineTo = 0x0213, Polyline = 0x0325, Polygon = 0x0324;
constexpr uint16_t PolyPolygon = 0x0538, Rectangle = 0x041B, Ellipse = 0x0418;
constexpr uint16_t RoundRect = 0x061C, Arc = 0x0817, Chord = 0x0830, Pie = 0x081A;
constexpr uint16_t SetPixel = 0x041F, TextOut = 0x0521, ExtTextOut = 0x0A32;

constexpr uint16_t PatBlt = 0x061D, BitBlt = 0x0922, StretchBlt = 0x0B23;
constexpr uint16_t DibBitBlt = 0x0940, DibStretchBlt = 0x0B41, StretchDib = 0x0F43;
constexpr uint16_t SetDibToDev = 0x0D33;

constexpr uint16_t TextOpaque = 0x0002, TextClipped = 0x0004;

}  // namespace

void TWmfDrawing::Play(uint16_t function, uint32_t sizeWords, TByteReader& p) {
    // PlayShape reads nothing from p when it returns false, so PlayBitmap still starts at the
    // first parameter.
    if (!PlayShape(function, p)) {
        PlayBitmap(function, sizeWords, p);
    }
}

bool TWmfDrawing::PlayShape(uint16_t function, TByteReader& p) {
    switch (function) {
        case MoveTo:
            canvas_.MoveTo(TRecordFields::PointYX(p));
            return true;
        case LineTo:
            canvas_.LineTo(TRecordFields::PointYX(p));
            return true;
        case Polyline:
        case Polygon: {
            // The cast keeps a count above 32767 positive: a stored 0x8000 means 32768 points,
            // where the signed value would be -32768.
            const QPolygonF points = TRecordFields::Points(p, static_cast<uint16_t>(p.I16()), true);
            function == Polygon ? canvas_.Polygon(points) : canvas_.Polyline(points);
            return true;
        }
        case PolyPolygon: {
            const size_t count = p.U16();
            // Refuses a count whose sizes cannot fit in the record before memory is set aside for
            // them: a count of 3 needs 6 bytes.
            if (!p.Holds(count, 2)) {
                throw EInvalidGraphic("The metafile holds a damaged polygon");
            }
            // The sizes stand together ahead of the points. Sizes 4 and 3 give the first four
            // points to one polygon and the next three to the other.
            std::vector<size_t> sizes(count);
            for (size_t& size : sizes) {
                size = p.U16();
            }
            std::vector<QPolygonF> polygons;
            for (size_t size : sizes) {
                polygons.push_back(TRecordFields::Points(p, size, true));
            }
            canvas_.PolyPolygon(polygons);
            return true;
        }
        case Rectangle:
            canvas_.Rectangle(TRecordFields::BoxS(p));
            return true;
        case Ellipse:
            canvas_.Ellipse(TRecordFields::BoxS(p));
            return true;
        case RoundRect: {
            const double height = p.I16();
            const double width = p.I16();
            canvas_.RoundRect(TRecordFields::BoxS(p), QSizeF(width, height));
            return true;
        }
        case Arc:
        case Chord:
        case Pie: {
            // The record stores the end point before the start point, while the canvas takes the
            // start first.
            const QPointF end = TRecordFields::PointYX(p);
            const QPointF start = TRecordFields::PointYX(p);
            const QRectF box = TRecordFields::BoxS(p);
            const auto kind = function == Arc     ? TMetafileCanvas::ArcKind::Arc
                              : function == Chord ? TMetafileCanvas::ArcKind::Chord
                                                  : TMetafileCanvas::ArcKind::Pie;
            canvas_.Arc(kind, box, start, end);
            return true;
        }
        case SetPixel: {
            const QColor color = TRecordFields::Color(p);
            canvas_.SetPixel(TRecordFields::PointYX(p), color);
            return true;
        }
        case TextOut:
            PlayTextOut(p);
            return true;
        case ExtTextOut:
            PlayExtTextOut(p);
            return true;
        default:
            return false;
    }
}

// The string comes before its reference point here, so the byte that pads an odd length must be
// skipped or the point would be read one byte early: a length of 5 takes 6 bytes.
void TWmfDrawing::PlayTextOut(TByteReader& p) {
    const size_t length = p.U16();
    TTextRun run;
    run.Text = TFontText::Decode(p.Bytes(length), length, canvas_.Dc().Font);
    p.Skip(length % 2);
    run.Reference = TRecordFields::PointYX(p);
    canvas_.Text(run);
}

void TWmfDrawing::PlayExtTextOut(TByteReader& p) {
    TTextRun run;
    run.Reference = TRecordFields::PointYX(p);
    const size_t length = static_cast<uint16_t>(p.I16());
    const uint16_t options = p.U16();
    // The rectangle is in the record only when one of these options is set; otherwise the string
    // follows at once.
    if ((options & (TextOpaque | TextClipped)) != 0) {
        const double left = p.I16();
        const double top = p.I16();
        const double right = p.I16();
        const double bottom = p.I16();
        const QRectF rect(QPointF(left, top), QPointF(right, bottom));
        if (options & TextOpaque) {
            run.OpaqueRect = rect;
        }
        if (options & TextClipped) {
            run.ClipRect = rect;
        }
    }
    const char* bytes = p.Bytes(length);
    // A record may end right after an odd string without its padding byte, so no more is skipped
    // than remains.
    p.Skip(std::min(length % 2, p.Remaining()));
    // The advances are optional; writers that give them give one for each byte.
    if (p.Holds(length, 2) && length > 0) {
        run.Advances.resize(length);
        for (double& advance : run.Advances) {
            advance = p.I16();
        }
    }
    // The advances were read per byte but the run wants them per character, so Decode gets them
    // along with the bytes.
    run.Text = TFontText::Decode(bytes, length, canvas_.Dc().Font, &run.Advances);
    canvas_.Text(run);
}

// The high byte counts the parameter words of the form without a bitmap. For DibBitBlt, 0x0940,
// that is 9: two for the raster operation, two for the source point, one unused and four for the
// destination. Size and function add three words, so a record of 12 words has no bitmap.
bool TWmfDrawing::PlayBitmap(uint16_t function, uint32_t sizeWords, TByteReader& p) {
    // The bitmap records have a second form without a bitmap, told apart by the size that the
    // high byte of the function gives; that form fills with the brush.
    const bool withoutBitmap = sizeWords == static_cast<uint32_t>((function >> 8) + 3);
    switch (function) {
        case PatBlt: {
            const uint32_t rop = p.U32();
            canvas_.PatternBlt(TRecordFields::SizedRectS(p), rop);
            return true;
        }
        case BitBlt:
        case DibBitBlt:
        case StretchBlt:
        case DibStretchBlt: {
            const bool stretch = function == StretchBlt || function == DibStretchBlt;
            const uint32_t rop = p.U32();
            QSizeF sourceSize;
            if (stretch) {
                const double height = p.I16();
                sourceSize = QSizeF(p.I16(), height);
            }
            const QPointF source = TRecordFields::PointYX(p);
            if (withoutBitmap) {
                p.Skip(2);
            }
            const QRectF dest = TRecordFields::SizedRectS(p);
            if (withoutBitmap) {
                canvas_.PatternBlt(dest, rop);
            } else if (function == DibBitBlt || function == DibStretchBlt) {
                // The old device-dependent bitmaps of BitBlt and StretchBlt are not drawn.
                PlayStretchDib(dest, QRectF(source, stretch ? sourceSize : dest.size()), rop,
                               TDibDecoder::RgbColors, p);
            }
            return true;
        }
        case StretchDib: {
            const uint32_t rop = p.U32();
            const uint16_t usage = p.U16();
            const double sourceHeight = p.I16();
            const double sourceWidth = p.I16();
            const QPointF source = TRecordFields::PointYX(p);
            const QRectF dest = TRecordFields::SizedRectS(p);
            PlayStretchDib(dest, QRectF(source, QSizeF(sourceWidth, sourceHeight)), rop, usage, p);
            return true;
        }
        case SetDibToDev: {
            const uint16_t usage = p.U16();
            // Passes over the number of scan lines and the first one. The record gives no source
            // size, so the destination's serves for both.
            p.Skip(4);
            const QPointF source = TRecordFields::PointYX(p);
            const QRectF dest = TRecordFields::SizedRectS(p);
            PlayStretchDib(dest, QRectF(source, dest.size()), TRasterPainter::RopSrcCopy, usage, p);
            return true;
        }
        default:
            return false;
    }
}

void TWmfDrawing::PlayStretchDib(const QRectF& dest, const QRectF& source, uint32_t rop,
                                 uint32_t usage, TByteReader& p) {
    // The bitmap is whatever is left of the record, so callers must have read the fields before
    // it. Its pixels are charged before the work of decoding them begins.
    const TByteReader dib = p.Take(p.Remaining());
    canvas_.ChargeDecode(TDibDecoder::PixelCount(dib));
    const QImage bitmap = TDibDecoder::DecodePacked(dib, usage, *canvas_.Dc().Palette.Colors);
    canvas_.Bitmap(dest, bitmap, source, rop);
}
