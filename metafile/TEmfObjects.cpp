/*
 * Turns the records that create, change, select and delete drawing objects into entries of one
 * object table. A creation record is decoded into a pen, brush, font or palette and stored under
 * the index that the record itself gives. Selection looks that index up again, or makes a stock
 * object when the high bit is set, and hands the result to the canvas; palettes are written
 * straight into the device context instead. Pattern brushes are decoded with the palette selected
 * at that moment, so records have to be played in file order.
 */
#include "metafile/TEmfObjects.h"

#include <optional>

#include "metafile/TDibDecoder.h"
#include "metafile/TRecordFields.h"
#include "platform/EInvalidGraphic.h"

namespace {

constexpr uint32_t SelectObject = 37, CreatePen = 38, CreateBrushIndirect = 39;
constexpr uint32_t DeleteObject = 40, SelectPalette = 48, CreatePalette = 49;
constexpr uint32_t SetPaletteEntries = 50, ResizePalette = 51, ExtCreateFontIndirectW = 82;
constexpr uint32_t CreateMonoBrush = 93, CreateDibPatternBrushPt = 94, ExtCreatePen = 95;

constexpr uint32_t StockFlag = 0x80000000;
constexpr uint32_t StockPalette = 15;
constexpr uint32_t PenGeometric = 0x00010000;
constexpr size_t FaceChars = 32;
constexpr uint32_t MaxStyleEntries = 16;

TGdiBrush StockBrush(uint32_t style, QColor color) {
    TGdiBrush brush;
    brush.Style = style;
    brush.Color = color;
    return brush;
}

TGdiPen StockPen(uint32_t style, QColor color) {
    TGdiPen pen;
    pen.Style = style;
    pen.Color = color;
    return pen;
}

TGdiFont StockFont(const char* face, int height) {
    TGdiFont font;
    font.Face = QString::fromLatin1(face);
    font.Height = height;
    return font;
}

// The objects that Windows keeps for every device context, by their stock number.
std::optional<TGdiObject> StockObject(uint32_t number) {
    switch (number) {
        case 0:
        // 18 and, further down, 19 are the device context's own brush and pen, which start out
        // white and black.
        case 18:
            return StockBrush(TGdiBrush::Solid, Qt::white);
        case 1:
            return StockBrush(TGdiBrush::Solid, QColor(0xC0, 0xC0, 0xC0));
        case 2:
            return StockBrush(TGdiBrush::Solid, QColor(0x80, 0x80, 0x80));
        case 3:
            return StockBrush(TGdiBrush::Solid, QColor(0x40, 0x40, 0x40));
        case 4:
            return StockBrush(TGdiBrush::Solid, Qt::black);
        case 5:
            return StockBrush(TGdiBrush::Null, Qt::black);
        case 6:
            return StockPen(TGdiPen::Solid, Qt::white);
        case 7:
        case 19:
            return StockPen(TGdiPen::Solid, Qt::black);
        case 8:
            return StockPen(TGdiPen::Null, Qt::black);
        case 10:
        case 11:
        case 16:
            return StockFont("Courier New", 16);
        case 12:
        case 13:
        case 14:
            return StockFont("System", 16);
        case 17:
            // In GDI a negative height asks for a character height, while the positive ones above
            // are cell heights.
            return StockFont("MS Shell Dlg", -11);
        default:
            return std::nullopt;
    }
}

}  // namespace

// Returns true once a type is recognised, even when the record changes nothing, as when it selects
// an empty index. False comes only from PlayPalette, with the record still unread.
bool TEmfObjects::Play(uint32_t type, TByteReader& record) {
    switch (type) {
        case SelectObject:
            Select(record.U32());
            return true;
        case DeleteObject:
            objects_.Remove(record.U32());
            return true;
        case CreatePen: {
            const uint32_t index = record.U32();
            TGdiPen pen;
            pen.Style = record.U32();
            // The conversion to double comes before abs because the lowest 32-bit integer has no
            // positive counterpart: -2147483648 becomes 2147483648 here, where an integer abs
            // would overflow.
            pen.Width = std::abs(static_cast<double>(record.I32()));
            // The width is stored as a point, of which GDI uses only x.
            record.Skip(4);
            pen.Color = TRecordFields::Color(record);
            objects_.Put(index, pen);
            return true;
        }
        case CreateBrushIndirect: {
            const uint32_t index = record.U32();
            TGdiBrush brush;
            brush.Style = record.U32();
            brush.Color = TRecordFields::Color(record);
            brush.Hatch = record.U32();
            objects_.Put(index, brush);
            return true;
        }
        case ExtCreatePen:
            CreateExtPen(record);
            return true;
        case ExtCreateFontIndirectW:
            CreateFont(record);
            return true;
        case CreateMonoBrush:
        case CreateDibPatternBrushPt:
            CreatePatternBrush(record, type == CreateMonoBrush);
            return true;
        default:
            return PlayPalette(type, record);
    }
}

bool TEmfObjects::PlayPalette(uint32_t type, TByteReader& record) {
    switch (type) {
        case CreatePalette: {
            const uint32_t index = record.U32();
            record.Skip(2);
            TGdiPalette palette;
            *palette.Colors = TGdiPalette::ReadEntries(record, record.U16());
            objects_.Put(index, palette);
            return true;
        }
        case SelectPalette: {
            const uint32_t index = record.U32();
            // The stock palette, index 0x8000000F, is caught here because it is neither in the
            // object table nor among the objects that StockObject makes. An index without a
            // palette leaves the current one selected.
            if (index == (StockFlag | StockPalette)) {
                canvas_.Dc().Palette = TGdiPalette::Stock();
            } else if (const auto* palette = objects_.FindPalette(index)) {
                canvas_.Dc().Palette = *palette;
            }
            return true;
        }
        case SetPaletteEntries: {
            const uint32_t index = record.U32();
            const uint32_t start = record.U32();
            // The count is an argument, so it is read before ReadEntries starts on the colours
            // that follow it.
            const std::vector<QRgb> entries = TGdiPalette::ReadEntries(record, record.U32());
            if (TGdiPalette* palette = objects_.FindPalette(index)) {
                palette->SetEntries(start, entries);
            }
            return true;
        }
        case ResizePalette: {
            const uint32_t index = record.U32();
            const uint32_t count = record.U32();
            if (TGdiPalette* palette = objects_.FindPalette(index)) {
                palette->Resize(count);
            }
            return true;
        }
        default:
            return false;
    }
}

// With the high bit set, the rest is a stock number: 0x80000007 gives 7, the black pen. An unknown
// stock number or an empty table index keeps the present selection.
void TEmfObjects::Select(uint32_t index) {
    if (index & StockFlag) {
        if (const std::optional<TGdiObject> stock = StockObject(index & ~StockFlag)) {
            canvas_.Select(*stock);
        }
    } else if (const TGdiObject* object = objects_.Find(index)) {
        canvas_.Select(*object);
    }
}

void TEmfObjects::CreateExtPen(TByteReader& record) {
    const uint32_t index = record.U32();
    // These are the offsets and sizes of a pattern pen's bitmap. They are passed over, so such a
    // pen keeps only its colour.
    record.Skip(16);
    TGdiPen pen;
    pen.Style = record.U32();
    const uint32_t width = record.U32();
    const uint32_t brushStyle = record.U32();
    pen.Color = TRecordFields::Color(record);
    record.Skip(4);
    const uint32_t entries = record.U32();
    // Windows takes at most 16 lengths; a longer list is damaged or hostile.
    if (entries > MaxStyleEntries || !record.Holds(entries, 4)) {
        throw EInvalidGraphic("The metafile holds a damaged pen");
    }
    for (uint32_t i = 0; i < entries; ++i) {
        pen.Dashes.push_back(record.U32());
    }
    // Cosmetic pens are one device pixel wide whatever width they give.
    pen.Width = (pen.Style & PenGeometric) ? width : 0;
    // A null brush paints nothing, so the null style replaces the pen's whole style, geometric bit
    // included. That bit decides the width, which is therefore worked out first.
    if (brushStyle == TGdiBrush::Null) {
        pen.Style = TGdiPen::Null;
    }
    objects_.Put(index, pen);
}

void TEmfObjects::CreateFont(TByteReader& record) {
    const uint32_t index = record.U32();
    TGdiFont font;
    font.Height = record.I32();
    font.Width = record.I32();
    font.Escapement = record.I32();
    // The orientation of single characters is dropped; only the escapement of the whole line is
    // kept.
    record.Skip(4);
    font.Weight = record.I32();
    font.Italic = record.U8() != 0;
    font.Underline = record.U8() != 0;
    font.StrikeOut = record.U8() != 0;
    font.Charset = record.U8();
    record.Skip(4);
    QString face;
    // The name ends at a null, after 32 characters or where the record runs out, so a record cut
    // short inside the name gives a shorter name and no error.
    for (size_t i = 0; i < FaceChars && record.Remaining() >= 2; ++i) {
        const char16_t c = record.U16();
        if (c == 0) {
            break;
        }
        face.append(QChar(c));
    }
    font.Face = face;
    objects_.Put(index, font);
}

void TEmfObjects::CreatePatternBrush(TByteReader& record, bool monochrome) {
    const uint32_t index = record.U32();
    const uint32_t usage = record.U32();
    const TDibDecoder::TLocation where = TDibDecoder::ReadLocation(record);
    TGdiBrush brush;
    brush.Style = TGdiBrush::DibPatternPt;
    brush.Color = Qt::gray;
    // A monochrome brush takes the text and background colours wherever it is used, and its
    // bitmap gives them no colour table.
    brush.Monochrome = monochrome && TDibDecoder::BitsPerPixel(record, where) == 1;
    // The pixel count comes from the bitmap's header alone, which lets the work be charged before
    // any of it is done.
    canvas_.ChargeDecode(TDibDecoder::PixelCount(record.Slice(where.InfoOffset, where.InfoSize)));
    // The record's own usage value is ignored here: the bits are read as indices into a fixed
    // black and white table.
    if (brush.Monochrome) {
        brush.Bitmap = TDibDecoder::MonochromePattern(TDibDecoder::Decode(
            record, where, TDibDecoder::PaletteIndices, TDibDecoder::BlackAndWhite()));
    } else {
        // A record for a monochrome brush also comes here when its bitmap has more than one bit
        // per pixel. The colours are fixed now, so selecting another palette later does not alter
        // the brush's bitmap.
        brush.Bitmap = TDibDecoder::Pattern(
            TDibDecoder::Decode(record, where, usage, *canvas_.Dc().Palette.Colors));
    }
    objects_.Put(index, brush);
}
