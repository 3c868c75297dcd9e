#include "metafile/TWmfPlayer.h"

#include <cmath>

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
constexpr uint16_t kSetStretchBltMode = 0x0107, kSetRop2 = 0x0104;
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
constexpr uint16_t kSelectPalette = 0x0234, kSetPalEntries = 0x0037, kResizePalette = 0x0139;

constexpr uint16_t kBrushPattern = 3;
// The size of the device-dependent bitmap's fields in a pattern brush record, and of the
// reserved bytes after them.
constexpr size_t kBitmap16Size = 14, kPatternReserved = 18;

constexpr size_t kRecordHeaderSize = 6;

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
    if (PlayState(function, p) || PlayObject(function, p)) {
        return;
    }
    drawing_.Play(function, sizeWords, p);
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
        case kSetStretchBltMode:
            dc.stretchMode = p.U16();
            return true;
        case kSetRop2:
            dc.mix = p.U16();
            return true;
        case kSetWindowOrg:
            dc.windowOrg = TRecordFields::PointYX(p);
            return true;
        case kSetViewportOrg:
            dc.viewportOrg = TRecordFields::PointYX(p);
            return true;
        case kSetWindowExt:
            dc.SetExtent(TDeviceContext::Extent::kWindow, TRecordFields::PointYX(p));
            return true;
        case kSetViewportExt:
            dc.SetExtent(TDeviceContext::Extent::kViewport, TRecordFields::PointYX(p));
            return true;
        case kOffsetWindowOrg:
            dc.windowOrg += TRecordFields::PointYX(p);
            return true;
        case kOffsetViewportOrg:
            dc.viewportOrg += TRecordFields::PointYX(p);
            return true;
        case kScaleWindowExt:
        case kScaleViewportExt: {
            const double yDenom = p.I16();
            const double yNum = p.I16();
            const double xDenom = p.I16();
            const double xNum = p.I16();
            dc.ScaleExtent(function == kScaleWindowExt ? TDeviceContext::Extent::kWindow
                                                       : TDeviceContext::Extent::kViewport,
                           QPointF(xNum, yNum), QPointF(xDenom, yDenom));
            return true;
        }
        case kSaveDc:
            canvas_.Save();
            return true;
        case kRestoreDc:
            canvas_.Restore(p.I16());
            return true;
        case kExcludeClipRect:
            canvas_.ExcludeClipRect(TRecordFields::BoxS(p));
            return true;
        case kIntersectClipRect:
            canvas_.IntersectClipRect(TRecordFields::BoxS(p));
            return true;
        case kOffsetClipRgn:
            canvas_.OffsetClip(TRecordFields::PointYX(p));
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
            // A pattern brush of the plain pattern style gives colours whatever its usage says.
            const uint16_t written = p.U16();
            const uint32_t usage = brush.style == kBrushPattern ? TDibDecoder::kRgbColors : written;
            const TByteReader dib = p.Take(p.Remaining());
            canvas_.ChargeDecode(TDibDecoder::PixelCount(dib));
            brush.pattern = TDibDecoder::Pattern(
                TDibDecoder::DecodePacked(dib, usage, *canvas_.Dc().palette.colors));
            brush.color = Qt::gray;
            objects_.Add(brush);
            return true;
        }
        case kCreatePatternBrush:
            objects_.Add(DeviceDependentPattern(p));
            return true;
        case kCreateRegion:
            // Regions are not drawn with, but each takes a slot of the table.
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
            return PlayPalette(function, p);
    }
}

bool TWmfPlayer::PlayPalette(uint16_t function, TByteReader& p) {
    switch (function) {
        case kCreatePalette: {
            p.Skip(2);
            TGdiPalette palette;
            *palette.colors = TGdiPalette::ReadEntries(p, p.U16());
            objects_.Add(palette);
            return true;
        }
        case kSelectPalette:
            if (const TGdiPalette* palette = objects_.FindPalette(p.U16())) {
                canvas_.Dc().palette = *palette;
            }
            return true;
        case kSetPalEntries: {
            // The entries change the selected palette.
            const uint16_t start = p.U16();
            canvas_.Dc().palette.SetEntries(start, TGdiPalette::ReadEntries(p, p.U16()));
            return true;
        }
        case kResizePalette:
            canvas_.Dc().palette.Resize(p.U16());
            return true;
        default:
            return false;
    }
}

TGdiBrush TWmfPlayer::DeviceDependentPattern(TByteReader& p) {
    // The old device-dependent bitmaps are decoded when they are monochrome, which makes them
    // brushes of the text and background colours; a grey brush stands in for the others, most
    // often a dither of two colours.
    TGdiBrush brush;
    brush.color = Qt::gray;
    p.Skip(2);
    const int width = p.I16();
    const int height = p.I16();
    const size_t stride = static_cast<uint16_t>(p.I16());
    const uint8_t planes = p.U8();
    const uint8_t bitsPerPixel = p.U8();
    p.Skip(kBitmap16Size - 10 + kPatternReserved);
    if (planes == 1 && bitsPerPixel == 1) {
        canvas_.ChargeDecode(static_cast<double>(width) * height);
        brush.style = TGdiBrush::kPattern;
        brush.monochrome = true;
        brush.pattern =
            TDibDecoder::MonochromePattern(TDibDecoder::MonochromeRows(p, width, height, stride));
    }
    return brush;
}
