/*
 * Builds small EMF pictures in memory whose comment records carry EMF+ records, renders them
 * through Metafile::RenderEmf and compares single pixels with expected colours. Plus wraps data in
 * one EMF+ record, Comment packs such records into the parameters of an EMF comment, and
 * TEmfBuilder takes these and the plain records in playing order. The red rectangle of RedStandIn
 * tells the two ways of playing apart: where it covers the picture and red shows, the plain
 * records were drawn.
 */
#include <gtest/gtest.h>

#include <QTransform>
#include <functional>

#include "metafile/Metafile.h"
#include "tests/metafile/EmfRecords.h"
#include "tests/metafile/MetafileTestSupport.h"
#include "tests/metafile/TEmfBuilder.h"

namespace {

// One EMF+ record: its type, flags, sizes and data.
TRecordBytes Plus(uint16_t type, uint16_t flags, const TRecordBytes& data = TRecordBytes()) {
    TRecordBytes record;
    // The first size counts the 12 bytes of type, flags and both sizes, the second only the data:
    // the 16 bytes that FillRect passes give 28 and 16.
    record.U16(type).U16(flags).U32(static_cast<uint32_t>(12 + data.Size()));
    return record.U32(static_cast<uint32_t>(data.Size())).Raw(data.Bytes());
}

// A comment record's parameters holding EMF+ records.
TRecordBytes Comment(std::initializer_list<TRecordBytes> records) {
    TRecordBytes body;
    // These four bytes read "EMF+" in the file and mark the comment as holding EMF+ records; the
    // length put in front of the body counts them too.
    body.U32(0x2B464D45);
    for (const TRecordBytes& record : records) {
        body.Raw(record.Bytes());
    }
    return TRecordBytes().U32(static_cast<uint32_t>(body.Size())).Raw(body.Bytes());
}

constexpr uint16_t Header = 0x4001, GetDc = 0x4004, Object = 0x4008, FillRects = 0x400A;
constexpr uint16_t FillPolygon = 0x400C, DrawLines = 0x400D, FillPath = 0x4014;
constexpr uint16_t DrawString = 0x401C, SetWorldTransform = 0x402A, EndOfFile = 0x4002;
constexpr uint16_t SetPageTransform = 0x4030, SetCompositingMode = 0x4023;
constexpr uint16_t Color = 0x8000, Compressed = 0x4000;

TRecordBytes HeaderRecord() {
    return Plus(Header, 1, TRecordBytes().U32(0xDBC01002).U32(1).U32(96).U32(96));
}

// A rectangle of 16-bit coordinates filled with an ARGB colour.
TRecordBytes FillRect(uint32_t argb, int x, int y, int width, int height) {
    TRecordBytes data;
    data.U32(argb).U32(1).I16(static_cast<int16_t>(x)).I16(static_cast<int16_t>(y));
    // Color makes the first word of the data an ARGB colour instead of a brush's number, and
    // Compressed makes the coordinates 16-bit.
    return Plus(FillRects, Color | Compressed,
                data.I16(static_cast<int16_t>(width)).I16(static_cast<int16_t>(height)));
}

TRecordBytes Rect(int left, int top, int right, int bottom) {
    return TRecordBytes().I32(left).I32(top).I32(right).I32(bottom);
}

// The plain records of an opaque red rectangle over the whole picture: the stand-in that a dual
// file gives its EMF+ records.
void RedStandIn(TEmfBuilder& emf) {
    emf.Record(Emf::CreateBrushIndirect, TRecordBytes().U32(1).U32(0).Color(255, 0, 0).U32(0));
    emf.Record(Emf::SelectObject, TRecordBytes().U32(1));
    // With the null pen the rectangle is filled without an outline.
    emf.Record(Emf::SelectObject, TRecordBytes().U32(Emf::StockNullPen));
    emf.Record(Emf::Rectangle, Rect(0, 0, 100, 100));
}

// Dual files: the EMF+ records draw with their alpha and their opaque stand-ins stay undrawn;
// plain records draw after a record hands drawing to them. A file with any EMF+ record of a kind
// the player does not draw is played from its plain records alone.
TEST(TEmfPlusPlayerTest, DrawsTheKindsItKnowsInsteadOfTheirStandIns) {
    const TRecordBytes halfBlue = FillRect(0x800000FF, 0, 0, 100, 100);
    const struct {
        const char* Name;
        std::function<void(TEmfBuilder&)> Records;
        std::vector<std::pair<QPoint, QColor>> Expected;
    } cases[] = {
        {"translucent fill instead of its stand-in",
         [&](TEmfBuilder& e) {
             e.Record(Emf::Comment, Comment({HeaderRecord()}));
             e.Record(Emf::Comment, Comment({halfBlue}));
             RedStandIn(e);
         },
         {{{50, 50}, QColor(127, 127, 255)}}},
        {"plain records draw after drawing is handed to them",
         [&](TEmfBuilder& e) {
             e.Record(Emf::Comment, Comment({HeaderRecord(), Plus(GetDc, 0)}));
             RedStandIn(e);
             // Half-transparent blue over the red left half gives (127, 0, 128), while x = 75
             // stays red. EMF+ drawing must therefore go on after the plain records, in file
             // order.
             e.Record(Emf::Comment, Comment({FillRect(0x800000FF, 0, 0, 50, 100)}));
         },
         {{{25, 50}, QColor(127, 0, 128)}, {{75, 50}, Qt::red}}},
        {"an unknown EMF+ record leaves the plain records",
         [&](TEmfBuilder& e) {
             e.Record(Emf::Comment, Comment({HeaderRecord(), halfBlue, Plus(DrawString, 0)}));
             RedStandIn(e);
         },
         {{{50, 50}, Qt::red}}},
        {"copying composition leaves the plain records",
         [&](TEmfBuilder& e) {
             e.Record(Emf::Comment,
                      Comment({HeaderRecord(), Plus(SetCompositingMode, 1), halfBlue}));
             RedStandIn(e);
         },
         {{{50, 50}, Qt::red}}},
        {"world and page transforms",
         [&](TEmfBuilder& e) {
             // World units are moved 5 along, then taken as millimetres at 96 dots per inch,
             // 10 of which are 37.8 pixels.
             TRecordBytes translate;
             // The last two numbers are the shift. The triangle then spans 5 to 15 mm across,
             // which is x from 18.9 to 56.7, and its slanted edge runs down to y = 37.8. So (50,
             // 10) is inside, while (20, 10) and (27, 30) lie below the slanted edge. Without the
             // shift (20, 10) would be green and (50, 10) white.
             translate.F32(1).F32(0).F32(0).F32(1).F32(5).F32(0);
             TRecordBytes polygon;
             polygon.U32(0xFF00FF00).U32(3).I16(0).I16(0).I16(10).I16(0).I16(10).I16(10);
             e.Record(Emf::Comment, Comment({HeaderRecord(), Plus(SetWorldTransform, 0, translate),
                                             Plus(SetPageTransform, 6, TRecordBytes().F32(1)),
                                             Plus(FillPolygon, Color | Compressed, polygon)}));
         },
         {{{50, 10}, Qt::green}, {{20, 10}, Qt::white}, {{27, 30}, Qt::white}}},
        {"pen and path objects",
         [&](TEmfBuilder& e) {
             TRecordBytes pen;
             // The second 0xDBC01002 starts the pen's brush, whose half-transparent red gives
             // (255, 127, 127) on white. The width of 6 covers y from 17 to 23 around the line at
             // 20, so (30, 30) stays white.
             pen.U32(0xDBC01002).U32(0).U32(0).U32(2).F32(6).U32(0xDBC01002).U32(0);
             pen.U32(0x80FF0000);
             TRecordBytes path;
             path.U32(0xDBC01002).U32(4).U32(Compressed).I16(60).I16(60).I16(90).I16(60);
             // One type byte follows for each point: 0 starts the figure, 1 draws a line, and the
             // 0x80 bit of the last closes the square from 60 to 90.
             path.I16(90).I16(90).I16(60).I16(90).U8(0).U8(1).U8(1).U8(0x81);
             TRecordBytes lines;
             lines.U32(2).I16(10).I16(20).I16(50).I16(20);
             e.Record(Emf::Comment,
                      Comment({HeaderRecord(), Plus(Object, 0x0200, pen),
                               Plus(Object, 0x0301, path), Plus(DrawLines, Compressed, lines),
                               Plus(FillPath, Color | 1, TRecordBytes().U32(0xFF000000)),
                               Plus(EndOfFile, 0)}));
         },
         {{{30, 20}, QColor(255, 127, 127)}, {{75, 75}, Qt::black}, {{30, 30}, Qt::white}}},
    };
    for (const auto& c : cases) {
        TEmfBuilder emf(100, 100);
        c.Records(emf);
        const QImage image = Metafile::RenderEmf(emf.Bytes());
        for (const auto& [point, color] : c.Expected) {
            EXPECT_TRUE(Near(image, point.x(), point.y(), color))
                << c.Name << " at " << point.x() << "," << point.y() << ": "
                << qPrintable(image.pixelColor(point).name());
        }
    }
}

// A file whose EMF+ records are damaged is played from its plain records, which a player without
// EMF+ would show.
TEST(TEmfPlusPlayerTest, DamagedRecordsLeaveThePlainRecords) {
    TRecordBytes longPolygon;
    // Claims 1000 points but holds one.
    longPolygon.U32(0xFF00FF00).U32(1000).I16(0).I16(0);
    TRecordBytes pastComment = Plus(FillRects, Color | Compressed, TRecordBytes().U32(0));
    QByteArray bytes = pastComment.Bytes();
    // Byte 4 is the low byte of the record's size, so 16 becomes 100 and the record claims to run
    // past the end of its comment.
    bytes[4] = 100;
    // Holds one of the six numbers of a matrix.
    TRecordBytes shortTransform = Plus(SetWorldTransform, 0, TRecordBytes().F32(1));
    TRecordBytes shortPath;
    shortPath.U32(0xDBC01002).U32(50).U32(0x4000).I16(0).I16(0);
    const TRecordBytes records[] = {
        Plus(FillPolygon, Color | Compressed, longPolygon),
        TRecordBytes().Raw(bytes),
        shortTransform,
        Plus(Object, 0x0300, shortPath),
    };
    for (const TRecordBytes& record : records) {
        TEmfBuilder emf(100, 100);
        // The header stands intact in its own comment, so the damage is confined to the record
        // under test.
        emf.Record(Emf::Comment, Comment({HeaderRecord()}));
        emf.Record(Emf::Comment, Comment({record}));
        RedStandIn(emf);
        EXPECT_TRUE(Near(Metafile::RenderEmf(emf.Bytes()), 50, 50, Qt::red));
    }
}

}  // namespace
