#include "metafile/TEmfObjects.h"

#include <optional>

#include "metafile/TDibDecoder.h"
#include "metafile/TRecordFields.h"
#include "platform/Exception.h"

namespace {

constexpr uint32_t kSelectObject = 37, kCreatePen = 38, kCreateBrushIndirect = 39;
constexpr uint32_t kDeleteObject = 40, kSelectPalette = 48, kCreatePalette = 49;
constexpr uint32_t kSetPaletteEntries = 50, kResizePalette = 51, kExtCreateFontIndirectW = 82;
constexpr uint32_t kCreateMonoBrush = 93, kCreateDibPatternBrushPt = 94, kExtCreatePen = 95;

constexpr uint32_t kStockFlag = 0x80000000;
constexpr uint32_t kStockPalette = 15;
constexpr uint32_t kPenGeometric = 0x00010000;
constexpr size_t kFaceChars = 32;
constexpr uint32_t kMaxStyleEntries = 16;

TGdiBrush StockBrush(uint32_t style, QColor color) {
    TGdiBrush brush;
    brush.style = style;
    brush.color = color;
    return brush;
}

TGdiPen StockPen(uint32_t style, QColor color) {
    TGdiPen pen;
    pen.style = style;
    pen.color = color;
    return pen;
}

TGdiFont StockFont(const char* face, int height) {
    TGdiFont font;
    font.face = QString::fromLatin1(face);
    font.height = height;
    return font;
}

// The objects that Windows keeps for every device context, by their stock number.
std::optional<TGdiObject> StockObject(uint32_t number) {
    switch (number) {
        case 0:
        case 18:
            return StockBrush(TGdiBrush::kSolid, Qt::white);
        case 1:
            return StockBrush(TGdiBrush::kSolid, QColor(0xC0, 0xC0, 0xC0));
        case 2:
            return StockBrush(TGdiBrush::kSolid, QColor(0x80, 0x80, 0x80));
        case 3:
            return StockBrush(TGdiBrush::kSolid, QColor(0x40, 0x40, 0x40));
        case 4:
            return StockBrush(TGdiBrush::kSolid, Qt::black);
        case 5:
            return StockBrush(TGdiBrush::kNull, Qt::black);
        case 6:
            return StockPen(TGdiPen::kSolid, Qt::white);
        case 7:
        case 19:
            return StockPen(TGdiPen::kSolid, Qt::black);
        case 8:
            return StockPen(TGdiPen::kNull, Qt::black);
        case 10:
        case 11:
        case 16:
            return StockFont("Courier New", 16);
        case 12:
        case 13:
        case 14:
            return StockFont("System", 16);
        case 17:
            return StockFont("MS Shell Dlg", -11);
        default:
            return std::nullopt;
    }
}

}  // namespace

bool TEmfObjects::Play(uint32_t type, TByteReader& record) {
    switch (type) {
        case kSelectObject:
            Select(record.U32());
            return true;
        case kDeleteObject:
            objects_.Remove(record.U32());
            return true;
        case kCreatePen: {
            const uint32_t index = record.U32();
            TGdiPen pen;
            pen.style = record.U32();
            pen.width = std::abs(static_cast<double>(record.I32()));
            record.Skip(4);
            pen.color = TRecordFields::Color(record);
            objects_.Put(index, pen);
            return true;
        }
        case kCreateBrushIndirect: {
            const uint32_t index = record.U32();
            TGdiBrush brush;
            brush.style = record.U32();
            brush.color = TRecordFields::Color(record);
            brush.hatch = record.U32();
            objects_.Put(index, brush);
            return true;
        }
        case kExtCreatePen:
            CreateExtPen(record);
            return true;
        case kExtCreateFontIndirectW:
            CreateFont(record);
            return true;
        case kCreateMonoBrush:
        case kCreateDibPatternBrushPt:
            CreatePatternBrush(record, type == kCreateMonoBrush);
            return true;
        default:
            return PlayPalette(type, record);
    }
}

bool TEmfObjects::PlayPalette(uint32_t type, TByteReader& record) {
    switch (type) {
        case kCreatePalette: {
            const uint32_t index = record.U32();
            record.Skip(2);
            TGdiPalette palette;
            *palette.colors = TGdiPalette::ReadEntries(record, record.U16());
            objects_.Put(index, palette);
            return true;
        }
        case kSelectPalette: {
            const uint32_t index = record.U32();
            if (index == (kStockFlag | kStockPalette)) {
                canvas_.Dc().palette = TGdiPalette::Stock();
            } else if (const auto* palette = objects_.FindPalette(index)) {
                canvas_.Dc().palette = *palette;
            }
            return true;
        }
        case kSetPaletteEntries: {
            const uint32_t index = record.U32();
            const uint32_t start = record.U32();
            const std::vector<QRgb> entries = TGdiPalette::ReadEntries(record, record.U32());
            if (TGdiPalette* palette = objects_.FindPalette(index)) {
                palette->SetEntries(start, entries);
            }
            return true;
        }
        case kResizePalette: {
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

void TEmfObjects::Select(uint32_t index) {
    if (index & kStockFlag) {
        if (const std::optional<TGdiObject> stock = StockObject(index & ~kStockFlag)) {
            canvas_.Select(*stock);
        }
    } else if (const TGdiObject* object = objects_.Find(index)) {
        canvas_.Select(*object);
    }
}

void TEmfObjects::CreateExtPen(TByteReader& record) {
    const uint32_t index = record.U32();
    record.Skip(16);
    TGdiPen pen;
    pen.style = record.U32();
    const uint32_t width = record.U32();
    const uint32_t brushStyle = record.U32();
    pen.color = TRecordFields::Color(record);
    record.Skip(4);
    const uint32_t entries = record.U32();
    // Windows takes at most 16 lengths; a longer list is damaged or hostile.
    if (entries > kMaxStyleEntries || !record.Holds(entries, 4)) {
        throw EInvalidGraphic("The metafile holds a damaged pen");
    }
    for (uint32_t i = 0; i < entries; ++i) {
        pen.dashes.push_back(record.U32());
    }
    // Cosmetic pens are one device pixel wide whatever width they give.
    pen.width = (pen.style & kPenGeometric) ? width : 0;
    if (brushStyle == TGdiBrush::kNull) {
        pen.style = TGdiPen::kNull;
    }
    objects_.Put(index, pen);
}

void TEmfObjects::CreateFont(TByteReader& record) {
    const uint32_t index = record.U32();
    TGdiFont font;
    font.height = record.I32();
    font.width = record.I32();
    font.escapement = record.I32();
    record.Skip(4);
    font.weight = record.I32();
    font.italic = record.U8() != 0;
    font.underline = record.U8() != 0;
    font.strikeOut = record.U8() != 0;
    font.charset = record.U8();
    record.Skip(4);
    QString face;
    for (size_t i = 0; i < kFaceChars && record.Remaining() >= 2; ++i) {
        const char16_t c = record.U16();
        if (c == 0) {
            break;
        }
        face.append(QChar(c));
    }
    font.face = face;
    objects_.Put(index, font);
}

void TEmfObjects::CreatePatternBrush(TByteReader& record, bool monochrome) {
    const uint32_t index = record.U32();
    const uint32_t usage = record.U32();
    const TDibDecoder::Location where = TDibDecoder::ReadLocation(record);
    TGdiBrush brush;
    brush.style = TGdiBrush::kDibPatternPt;
    brush.color = Qt::gray;
    // A monochrome brush takes the text and background colours wherever it is used, and its
    // bitmap gives them no colour table.
    brush.monochrome = monochrome && TDibDecoder::BitsPerPixel(record, where) == 1;
    canvas_.ChargeDecode(TDibDecoder::PixelCount(record.Slice(where.infoOffset, where.infoSize)));
    if (brush.monochrome) {
        brush.pattern = TDibDecoder::MonochromePattern(TDibDecoder::Decode(
            record, where, TDibDecoder::kPaletteIndices, TDibDecoder::BlackAndWhite()));
    } else {
        brush.pattern = TDibDecoder::Pattern(
            TDibDecoder::Decode(record, where, usage, *canvas_.Dc().palette.colors));
    }
    objects_.Put(index, brush);
}
