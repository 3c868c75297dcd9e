/*
 * Draws a metafile into an image: from an embedded enhanced metafile if one is whole and draws,
 * else from the plain records. Those are played one at a time, each offered to the state records,
 * then to the object and palette records, then to the drawing records, until one takes it. State
 * and selected objects go into the canvas's device context, which the drawing part shares, so a
 * record affects those after it. A handler that declines a record has read nothing from it, so the
 * next one starts at the first parameter.
 */
#include "metafile/TWmfPlayer.h"

#include <cmath>
#include <optional>

#include "metafile/TDibDecoder.h"
#include "metafile/TEmfPlayer.h"
#include "metafile/TImageTarget.h"
#include "metafile/TMetafileLimits.h"
#include "metafile/TRecordFields.h"
#include "metafile/TWmfEmbeddedEmf.h"
#include "metafile/TWmfHeader.h"
#include "metafile/TWmfRecords.h"
#include "platform/EInvalidGraphic.h"

// Record functions, as [MS-WMF] numbers them.
namespace {

constexpr uint16_t SetBkColor = 0x0201, SetBkMode = 0x0102, SetMapMode = 0x0103;
constexpr uint16_t SetPolyFillMode = 0x0106, SetTextColor = 0x0209, SetTextAlign = 0x012E;
constexpr uint16_t SetStretchBltMode = 0x0107, SetRop2 = 0x0104;
constexpr uint16_t SetWindowOrg = 0x020B, SetWindowExt = 0x020C, SetViewportOrg = 0x020D;
constexpr uint16_t SetViewportExt = 0x020E, OffsetWindowOrg = 0x020F;
constexpr uint16_t OffsetViewportOrg = 0x0211, ScaleWindowExt = 0x0410;
constexpr uint16_t ScaleViewportExt = 0x0412, SaveDc = 0x001E, RestoreDc = 0x0127;
constexpr uint16_t ExcludeClipRect = 0x0415, IntersectClipRect = 0x0416;
constexpr uint16_t OffsetClipRgn = 0x0220;

constexpr uint16_t CreatePenIndirect = 0x02FA, CreateBrushIndirect = 0x02FC;
constexpr uint16_t CreateFontIndirect = 0x02FB, DibCreatePatternBrush = 0x0142;
constexpr uint16_t CreatePatternBrush = 0x01F9, CreatePalette = 0x00F7;
constexpr uint16_t CreateRegion = 0x06FF, SelectObject = 0x012D, DeleteObject = 0x01F0;
constexpr uint16_t SelectPalette = 0x0234, SetPalEntries = 0x0037, ResizePalette = 0x0139;

constexpr uint16_t BrushPattern = 3;
// The size of the device-dependent bitmap's fields in a pattern brush record, and of the
// reserved bytes after them.
constexpr size_t Bitmap16Size = 14, PatternReserved = 18;

}  // namespace

QImage TWmfPlayer::Render(const QByteArray& bytes, double* work) {
    const TWmfHeader header(bytes);
    // A whole enhanced metafile in the comment records is the picture itself, drawn at the size
    // the file gives; if it does not draw, the plain records do.
    std::optional<QByteArray> emf;
    // Find throws when the records are damaged before the parts end. That is not final here: emf
    // stays empty and the plain records get their turn, where the same damage can still throw to
    // the caller.
    try {
        emf = TWmfEmbeddedEmf::Find(header.Records());
    } catch (const EInvalidGraphic&) {
    }
    if (emf) {
        try {
            return TEmfPlayer::Render(*emf, work, header.PixelSize());
        } catch (const EInvalidGraphic&) {
        }
    }
    TImageTarget target(header.Bounds(), header.PixelSize());
    {
        // The canvas draws into the target's image and is destroyed at the end of this block,
        // before the image is returned; its work has to be read while it still exists.
        TMetafileCanvas canvas(target.Image(), target.ReferenceToImage());
        // The picture's rectangle is mapped onto the image as a program playing the file into a
        // frame would do: the window starts as that rectangle, so that records which set only
        // the window map it onto the whole picture.
        TDeviceContext& dc = canvas.Dc();
        dc.MapMode = TDeviceContext::MapAnisotropic;
        dc.UnitsPerInch = header.UnitsPerInch();
        // Window and viewport start out equal, so logical units at first map to themselves. If the
        // bounds run from 0 to 1000 and a record sets only a window extent of 500, x = 250 lands
        // at 250 * 1000 / 500 = 500, the middle of the picture.
        dc.WindowOrg = dc.ViewportOrg = header.Bounds().topLeft();
        dc.WindowExt = dc.ViewportExt = QPointF(header.Bounds().width(), header.Bounds().height());
        TWmfPlayer player(canvas);
        player.Play(header.Records());
        if (work) {
            *work = canvas.Work();
        }
    }
    return target.Image();
}

// Ends normally only at the end record; running out of bytes or reaching the record limit throws,
// and Render then returns no image even if much was drawn. The reader is a copy, so the header's
// own stays at the first record.
void TWmfPlayer::Play(TByteReader records) {
    for (size_t count = 0; count < TMetafileLimits::MaxRecords; ++count) {
        if (records.Remaining() == 0) {
            throw EInvalidGraphic("The metafile ends before its last record");
        }
        TByteReader params;
        const uint16_t function = TWmfRecords::Next(records, params);
        if (function == TWmfRecords::Eof) {
            return;
        }
        // Rebuilds the record's size from its parameters, as three words hold the size and the
        // function. With 18 bytes of parameters it is 9 + 3 = 12, the value by which PlayBitmap
        // recognises a DibBitBlt without a bitmap.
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
        case SetBkColor:
            dc.BackgroundColor = TRecordFields::Color(p);
            return true;
        case SetBkMode:
            // Mode 2 is opaque; other values leave the background transparent.
            dc.OpaqueBackground = p.U16() == 2;
            return true;
        case SetMapMode:
            dc.SetMapMode(p.U16());
            return true;
        case SetPolyFillMode:
            // Mode 2 is winding; other values give the alternate rule.
            dc.FillRule = p.U16() == 2 ? Qt::WindingFill : Qt::OddEvenFill;
            return true;
        case SetTextColor:
            dc.TextColor = TRecordFields::Color(p);
            return true;
        case SetTextAlign:
            dc.TextAlign = p.U16();
            return true;
        case SetStretchBltMode:
            dc.StretchMode = p.U16();
            return true;
        case SetRop2:
            dc.Mix = p.U16();
            return true;
        case SetWindowOrg:
            dc.WindowOrg = TRecordFields::PointYX(p);
            return true;
        case SetViewportOrg:
            dc.ViewportOrg = TRecordFields::PointYX(p);
            return true;
        case SetWindowExt:
            dc.SetExtent(TDeviceContext::Extent::Window, TRecordFields::PointYX(p));
            return true;
        case SetViewportExt:
            dc.SetExtent(TDeviceContext::Extent::Viewport, TRecordFields::PointYX(p));
            return true;
        case OffsetWindowOrg:
            dc.WindowOrg += TRecordFields::PointYX(p);
            return true;
        case OffsetViewportOrg:
            dc.ViewportOrg += TRecordFields::PointYX(p);
            return true;
        case ScaleWindowExt:
        case ScaleViewportExt: {
            // Denominators come before numerators and y before x. Fields 2, 1, 4, 3 therefore
            // scale the y extent by 1/2 and the x extent by 3/4.
            const double yDenom = p.I16();
            const double yNum = p.I16();
            const double xDenom = p.I16();
            const double xNum = p.I16();
            dc.ScaleExtent(function == ScaleWindowExt ? TDeviceContext::Extent::Window
                                                      : TDeviceContext::Extent::Viewport,
                           QPointF(xNum, yNum), QPointF(xDenom, yDenom));
            return true;
        }
        case SaveDc:
            canvas_.Save();
            return true;
        case RestoreDc:
            // The argument stays signed because, as in GDI, a negative one counts back from the
            // current state: -1 is the latest save.
            canvas_.Restore(p.I16());
            return true;
        case ExcludeClipRect:
            canvas_.ExcludeClipRect(TRecordFields::BoxS(p));
            return true;
        case IntersectClipRect:
            canvas_.IntersectClipRect(TRecordFields::BoxS(p));
            return true;
        case OffsetClipRgn:
            canvas_.OffsetClip(TRecordFields::PointYX(p));
            return true;
        default:
            return false;
    }
}

// Later records name an object by its slot in the table, so a create record has to add something
// even when the object cannot be drawn with; leaving one out would make later slot numbers point
// at the wrong objects.
bool TWmfPlayer::PlayObject(uint16_t function, TByteReader& p) {
    switch (function) {
        case CreatePenIndirect: {
            TGdiPen pen;
            pen.Style = p.U16();
            pen.Width = std::abs(p.I16());
            // The width is stored as a point, of which only x counts; this passes over y.
            p.Skip(2);
            pen.Color = TRecordFields::Color(p);
            objects_.Add(pen);
            return true;
        }
        case CreateBrushIndirect: {
            TGdiBrush brush;
            brush.Style = p.U16();
            brush.Color = TRecordFields::Color(p);
            brush.Hatch = p.U16();
            objects_.Add(brush);
            return true;
        }
        case CreateFontIndirect: {
            TGdiFont font;
            font.Height = p.I16();
            font.Width = p.I16();
            font.Escapement = p.I16();
            p.Skip(2);
            font.Weight = p.I16();
            font.Italic = p.U8() != 0;
            font.Underline = p.U8() != 0;
            font.StrikeOut = p.U8() != 0;
            font.Charset = p.U8();
            p.Skip(4);
            // A record may hold fewer than the 32 bytes of a full name, and the name may lack its
            // terminating zero, so both the read and the search for the end are bounded. "Arial",
            // a zero and stray bytes give 5 characters.
            const size_t length = std::min<size_t>(p.Remaining(), 32);
            const char* face = p.Bytes(length);
            font.Face = QString::fromLatin1(face, static_cast<qsizetype>(qstrnlen(face, length)));
            objects_.Add(font);
            return true;
        }
        case DibCreatePatternBrush: {
            TGdiBrush brush;
            brush.Style = p.U16();
            // A pattern brush of the plain pattern style gives colours whatever its usage says.
            const uint16_t written = p.U16();
            const uint32_t usage = brush.Style == BrushPattern ? TDibDecoder::RgbColors : written;
            const TByteReader dib = p.Take(p.Remaining());
            canvas_.ChargeDecode(TDibDecoder::PixelCount(dib));
            brush.Bitmap = TDibDecoder::Pattern(
                TDibDecoder::DecodePacked(dib, usage, *canvas_.Dc().Palette.Colors));
            brush.Color = Qt::gray;
            objects_.Add(brush);
            return true;
        }
        case CreatePatternBrush:
            objects_.Add(DeviceDependentPattern(p));
            return true;
        case CreateRegion:
            // Regions are not drawn with, but each takes a slot of the table.
            objects_.Add(std::monostate());
            return true;
        case SelectObject:
            // When Find gives no object for the index, the current selection stays as it is.
            if (const TGdiObject* object = objects_.Find(p.U16())) {
                canvas_.Select(*object);
            }
            return true;
        case DeleteObject:
            objects_.Remove(p.U16());
            return true;
        default:
            return PlayPalette(function, p);
    }
}

// Takes what PlayObject does not know; false from here sends the record on to the drawing part.
// Palettes share the table's slots with other objects but have a select record of their own.
bool TWmfPlayer::PlayPalette(uint16_t function, TByteReader& p) {
    switch (function) {
        case CreatePalette: {
            // The first field is not used. The entry count is then read as an argument, before
            // ReadEntries starts on the entries behind it.
            p.Skip(2);
            TGdiPalette palette;
            *palette.Colors = TGdiPalette::ReadEntries(p, p.U16());
            objects_.Add(palette);
            return true;
        }
        case SelectPalette:
            if (const TGdiPalette* palette = objects_.FindPalette(p.U16())) {
                canvas_.Dc().Palette = *palette;
            }
            return true;
        case SetPalEntries: {
            // The entries change the selected palette.
            const uint16_t start = p.U16();
            canvas_.Dc().Palette.SetEntries(start, TGdiPalette::ReadEntries(p, p.U16()));
            return true;
        }
        case ResizePalette:
            canvas_.Dc().Palette.Resize(p.U16());
            return true;
        default:
            return false;
    }
}

// Returns a brush for formats it does not decode too, so that the caller still fills a slot.
TGdiBrush TWmfPlayer::DeviceDependentPattern(TByteReader& p) {
    // The old device-dependent bitmaps are decoded when they are monochrome, which makes them
    // brushes of the text and background colours; a grey brush stands in for the others, most
    // often a dither of two colours.
    TGdiBrush brush;
    brush.Color = Qt::gray;
    p.Skip(2);
    const int width = p.I16();
    const int height = p.I16();
    const size_t stride = static_cast<uint16_t>(p.I16());
    const uint8_t planes = p.U8();
    const uint8_t bitsPerPixel = p.U8();
    // Ten of the 14 bytes of bitmap fields have been read, so 14 - 10 + 18 = 22 are skipped to
    // reach the rows of pixels.
    p.Skip(Bitmap16Size - 10 + PatternReserved);
    if (planes == 1 && bitsPerPixel == 1) {
        // Other formats leave the rows unread, which does not disturb the next record, because p
        // covers this record alone.
        canvas_.ChargeDecode(static_cast<double>(width) * height);
        brush.Style = TGdiBrush::Pattern;
        brush.Monochrome = true;
        brush.Bitmap =
            TDibDecoder::MonochromePattern(TDibDecoder::MonochromeRows(p, width, height, stride));
    }
    return brush;
}
